/*
 * Records a board state as a flat list of words and tells whether a later state equals it or
 * extends it by one stone. Store writes the words in the order Compare walks them, so the two must
 * change together.
 */
#include "board/StampedStones.h"

#include <bit>

namespace game {
namespace {

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here, while a NaN matches
// the same NaN.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

} // namespace

void StampedStones::Reserve() { words.reserve(3 + 4 * (1 + 3 * 400)); }

void StampedStones::Release() {
    words = {};
    held = false;
}

StampedStones::Relation StampedStones::Compare(const BoardState& state, int& player) const {
    if (!held || words.size() < 3 || words[0] != Bits(state.Size()) || words[1] != Bits(state.StoneVariance()) ||
        words[2] != std::uint32_t(state.PlayerCount()))
        return Relation::Other;
    int added = -1;
    std::size_t i = 3;
    for (int p = 0; p < state.PlayerCount(); ++p) {
        const auto& stones = state.GetStones(p);
        if (i >= words.size()) return Relation::Other;
        const std::size_t count = words[i++];
        // Only the first longer list is accepted. With 5 and 4 stones held, 6 and 4 gives OneMore
        // for player 0, but 6 and 5 gives Other.
        if (stones.size() == count + 1 && added < 0) {
            added = p;
        } else if (stones.size() != count) {
            return Relation::Other;
        }
        if (i + 3 * count > words.size()) return Relation::Other;
        // Runs over the held count, so an added stone is never compared and must be the last in
        // its list.
        for (std::size_t s = 0; s < count; ++s, i += 3) {
            const StonePlacement& stone = stones[s];
            if (words[i] != Bits(stone.position.x) || words[i + 1] != Bits(stone.position.y) ||
                words[i + 2] != Bits(stone.strength))
                return Relation::Other;
        }
    }
    if (i != words.size()) return Relation::Other;
    if (added < 0) return Relation::Same;
    // Written only for OneMore; the other results leave the caller's variable as it was.
    player = added;
    return Relation::OneMore;
}

void StampedStones::Store(const BoardState& state) {
    // Clearing keeps the capacity, so a state that fits needs no allocation.
    words.clear();
    words.push_back(Bits(state.Size()));
    words.push_back(Bits(state.StoneVariance()));
    words.push_back(std::uint32_t(state.PlayerCount()));
    for (int p = 0; p < state.PlayerCount(); ++p) {
        const auto& stones = state.GetStones(p);
        words.push_back(std::uint32_t(stones.size()));
        for (const StonePlacement& s : stones) {
            words.push_back(Bits(s.position.x));
            words.push_back(Bits(s.position.y));
            words.push_back(Bits(s.strength));
        }
    }
    held = true;
}

void StampedStones::CopyFrom(const StampedStones& other) {
    words.assign(other.words.begin(), other.words.end());
    held = other.held;
}

} // namespace game
