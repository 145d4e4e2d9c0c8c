#include "match/ai/MatchPositions.h"

#include "match/ai/MoveChooser.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace game::ai {
namespace {

using StoneKey = std::tuple<int, std::uint32_t, std::uint32_t>; // player, x bits, y bits

std::vector<StoneKey> SortedStones(const BoardState& s) {
    std::vector<StoneKey> out;
    for (int p = 0; p < s.PlayerCount(); ++p)
        for (const StonePlacement& stone : s.GetStones(p))
            out.emplace_back(p, std::bit_cast<std::uint32_t>(stone.position.x), std::bit_cast<std::uint32_t>(stone.position.y));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

MatchPositions::MatchPositions(KeyFn k) : key(k ? k : &MoveChooser::PositionKey) {}

bool MatchPositions::SamePosition(const BoardState& a, const BoardState& b) {
    if (a.PlayerCount() != b.PlayerCount() || a.Size() != b.Size()) return false;
    for (int p = 0; p < a.PlayerCount(); ++p)
        if (a.GetStones(p).size() != b.GetStones(p).size()) return false;
    return SortedStones(a) == SortedStones(b);
}

void MatchPositions::Add(BoardStatePtr state) {
    if (!state) return;
    byKey.emplace(key(*state), state.get());
    line.push_back(std::move(state));
}

void MatchPositions::Clear() {
    line.clear();
    byKey.clear();
}

bool MatchPositions::Contains(const BoardState& state) const {
    const auto [first, last] = byKey.equal_range(key(state));
    return std::any_of(first, last, [&](const auto& entry) { return SamePosition(*entry.second, state); });
}

} // namespace game::ai
