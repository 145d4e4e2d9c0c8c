#pragma once
// The positions of one match so far, in the order of play (the start position first, then the
// position after every placement). A computer seat never brings one of them back, and it reads
// the recent line to see a capture cycle that gets nowhere.
//
// Positions are compared stone for stone (players, centres, whatever the order of the stones);
// the hash of MoveChooser::PositionKey only picks the bucket, so two positions whose keys happen
// to be equal never count as one.
#include "board/BoardState.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace game::ai {

class MatchPositions {
public:
    using KeyFn = std::uint64_t (*)(const BoardState&);
    // `key` picks the buckets (the default is MoveChooser::PositionKey; tests pass a worse one).
    explicit MatchPositions(KeyFn key = nullptr);

    void Add(BoardStatePtr state); // the next position of the line (ignored when null)
    void Clear();
    bool Contains(const BoardState& state) const; // an equal position is in the line
    const std::vector<BoardStatePtr>& Line() const { return line; }

    // Equal stones for every player, whatever their order and ids; sizes and player counts equal.
    static bool SamePosition(const BoardState& a, const BoardState& b);

private:
    KeyFn key;
    std::vector<BoardStatePtr> line;
    std::unordered_multimap<std::uint64_t, const BoardState*> byKey; // into line's states
};

} // namespace game::ai
