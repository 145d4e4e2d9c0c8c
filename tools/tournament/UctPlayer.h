#pragma once
// A plain UCT player, the sparring partner of the tournament: it shares nothing with the game's
// computer levels but the rules and the analysis.
//
// Each play-out descends the tree by UCB1 (ExplorationC), adds one child (a free intersection or
// the pass, in a random order), then plays uniformly random moves over the free intersections
// plus the pass (a pick the rules refuse is dropped and another drawn) until every player has
// passed in a row or PlayoutMovesPerCell * lines² moves are made, and scores the final areas:
// 1 for the player with the most dominated cells, shared on a tie. The move is the root child
// visited most; a pass when that is the pass.
#include "board/BoardState.h"

#include <cstdint>
#include <memory>
#include <random>

namespace game {
class CpuBoard;
class CpuBoardCaches;
}

namespace game::ai {
class MatchPositions;
}

namespace tournament {

class UctPlayer {
public:
    static constexpr double ExplorationC = 0.7;
    static constexpr int PlayoutMovesPerCell = 1;

    UctPlayer(int playouts, std::uint32_t seed);
    ~UctPlayer();
    UctPlayer(const UctPlayer&) = delete;
    UctPlayer& operator=(const UctPlayer&) = delete;

    // False for a pass; otherwise the move and the position after it. Root moves that bring back
    // a position of `played` are left out.
    bool Choose(const game::BoardState& state, int player, const game::ai::MatchPositions* played,
                engine::Vec2& move, game::BoardStatePtr& result);

private:
    struct Node;
    bool Place(const game::BoardState& s, int player, engine::Vec2 p, game::BoardStatePtr& out);
    std::vector<double> Playout(game::BoardStatePtr s, int player, int passes);
    std::vector<double> Rewards(const game::BoardState& s);
    void Expand(Node& node); // the node's free intersections and the pass, shuffled

    int playouts;
    std::mt19937 rng;
    std::unique_ptr<game::CpuBoard> board;
    std::unique_ptr<game::CpuBoardCaches> caches;
};

} // namespace tournament
