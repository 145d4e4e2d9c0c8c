#pragma once
// One board position: players, size, influence parameters and every player's stones.
//
// A state handed to the board or a match is never changed again; every rule operation copies the
// state and changes only the copy (the rules below). The public mutators exist to build such copies.
// Logical coordinates run from 0 to Size - 1 on both axes (the span); integers are grid lines.

#include "board/StonePlacement.h"
#include "engine/core/Vec2.h"

#include "board/ChainStat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace game {

class BoardState;
// States are shared between the board, the match and callbacks, and never changed once shared.
using BoardStatePtr = std::shared_ptr<const BoardState>;

class BoardState {
public:
    static constexpr float StoneCollisionDiameter = 0.9999f;            // closer centres overlap
    static constexpr float StoneCollisionDiameterSquared = 0.99979997f; // what the overlap test compares

    // Empty position; fails on a player count outside 2..4 before the size is applied.
    BoardState(int playerCount, int size);
    // Deep copy: shares no stone list with the original and continues its ids.
    BoardState(const BoardState& original);
    BoardState& operator=(const BoardState&) = delete;

    int PlayerCount() const { return int(stones.size()); }
    // Resizes the per-player lists: higher players are dropped with their stones, new ones start empty.
    void SetPlayerCount(int value);

    float Size() const { return size; }
    float StoneVariance() const { return stoneVariance; }
    void SetStoneVariance(float value) { stoneVariance = value; }
    float Threshold() const { return threshold; }
    void SetThreshold(float value) { threshold = value; }
    std::int32_t NextStoneId() const { return nextStoneId; }

    // Appends a new stone with the next id to the player's list. The id is drawn before the player
    // index is checked, so a failed call still consumes one.
    void AddStone(int player, engine::Vec2 position, float strength);
    // Removes the stone at a list index (not an id); the others keep their order.
    void RemoveStoneAt(int player, int stoneIndex);
    // The player's stones in the order they were added; a live view of this state.
    const std::vector<StonePlacement>& GetStones(int player) const;

    // True when a stone other than `ignoredStoneId` has its centre closer than the collision
    // diameter; pass -1 to ignore none.
    bool HasStoneOverlap(engine::Vec2 position, std::int32_t ignoredStoneId) const;

    // ---- Rules (BoardStateRules.cpp). None of them changes this state; success hands out a new one.

    // Answers from the analysis of the state it is given (the match renders that state first).
    using ChainStatsFn = std::function<std::vector<ChainStat>(const BoardState&)>;
    using ChainLabelAtFn = std::function<std::int32_t(const BoardState&, engine::Vec2)>;
    using StoneChainLabelsFn = std::function<std::vector<std::vector<std::int32_t>>(const BoardState&)>;

    // A copy with one more stone for `player`, testing no rule (previews, first step of placing).
    // False for a bad player, strength <= 0 or a position outside 0 <= x, y < Size.
    bool PeekStonePlacement(int player, engine::Vec2 position, BoardStatePtr& newState,
                            float strength = 1.0f) const;

    // Places a stone under the capture, suicide and overlap rules, all decided on the analysis of
    // the position with the new stone. Throws ArgumentNullError when a callback is empty.
    bool TryPlaceStone(int player, engine::Vec2 position, const ChainStatsFn& getChainStats,
                       const ChainLabelAtFn& getChainLabelAtLogicalPosition,
                       const StoneChainLabelsFn& getStoneChainLabels, BoardStatePtr& newState,
                       float strength = 1.0f) const;

    // A copy without the first stone (lowest player, then list order) whose centre is at `position`
    // to within about 0.00001 per axis.
    bool TryRemoveStoneAtLogicalPosition(engine::Vec2 position, BoardStatePtr& newState) const;

private:
    // PeekStonePlacement's candidate, still open to change by the rule that made it.
    std::shared_ptr<BoardState> MakeCandidate(int player, engine::Vec2 position, float strength) const;
    // Removes, in `renderState` itself, every stone of the other players whose cell belongs to a
    // captured chain (`capturedRoots` in increasing order).
    static void RemoveCapturedStones(BoardState& renderState, const std::vector<std::int32_t>& capturedRoots,
                                     int currentPlayerIndex, const StoneChainLabelsFn& getStoneChainLabels);

    void CheckPlayer(int player) const;
    StonePlacement CreateStone(engine::Vec2 position, float strength);
    void AddStone(int player, const StonePlacement& stone);

    std::vector<std::vector<StonePlacement>> stones;
    std::int32_t nextStoneId = 1;
    float size = 19.0f;
    float stoneVariance = 0.25f;
    float threshold = 0.5f;
};

} // namespace game
