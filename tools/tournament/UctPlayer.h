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
class IncrementalAnalysis;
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
    // From the position the analysis holds, which the play-out changes.
    std::vector<double> Playout(int player, int passes);
    std::vector<double> Rewards(); // of the position the analysis holds
    void Expand(Node& node); // the node's free intersections and the pass, shuffled

    int playouts;
    std::mt19937 rng;
    std::unique_ptr<game::IncrementalAnalysis> analysis; // play-outs run on it, move by move
};

} // namespace tournament
