/*
 * Flattens the analysis inputs into one sequence of 32-bit words, which Store records and Holds
 * compares as it is produced, without building a second copy. Both walk the state through
 * ForEachWord, so their word order cannot drift apart.
 */
#include "board/AnalysedStateKey.h"

#include <bit>
#include <cstring>

namespace game {
namespace {

// Calls `put` with every input word of an analysis, in a fixed order; stops early when it returns false.
template <typename Put>
bool ForEachWord(const BoardState& state, const std::array<engine::Rgba8, 4>& colours, Put&& put) {
    // Bits, not values, are compared: 0.0f and -0.0f count as different.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    if (!put(bits(state.Size())) || !put(bits(state.StoneVariance())) || !put(bits(state.Threshold())) ||
        !put(std::uint32_t(state.PlayerCount())))
        return false;
    for (const engine::Rgba8& c : colours) {
        std::uint32_t w;
        std::memcpy(&w, &c, sizeof w);
        if (!put(w)) return false;
    }
    for (int p = 0; p < state.PlayerCount(); ++p) {
        const auto& stones = state.GetStones(p);
        // The count marks where each player's stones end, so the same stones split differently
        // between players give a different key.
        if (!put(std::uint32_t(stones.size()))) return false;
        for (const StonePlacement& s : stones)
            if (!put(bits(s.position.x)) || !put(bits(s.position.y)) || !put(bits(s.strength))) return false;
    }
    return true;
}

} // namespace

// Four scalars, four colours, then a count and 400 three-word stones for each of four players:
// 4812 words.
void AnalysedStateKey::Reserve() { words.reserve(4 + 4 + 4 * (1 + 3 * 400)); }

void AnalysedStateKey::Release() {
    words = {};
    held = false;
}

bool AnalysedStateKey::Holds(const BoardState& state, const std::array<engine::Rgba8, 4>& colours) const {
    if (!held) return false;
    std::size_t i = 0;
    // The bound check comes first, so a longer state never reads past the stored words.
    const bool same = ForEachWord(state, colours, [&](std::uint32_t w) { return i < words.size() && words[i++] == w; });
    return same && i == words.size();
}

void AnalysedStateKey::Store(const BoardState& state, const std::array<engine::Rgba8, 4>& colours) {
    words.clear();
    ForEachWord(state, colours, [&](std::uint32_t w) {
        words.push_back(w);
        return true;
    });
    held = true;
}

} // namespace game
