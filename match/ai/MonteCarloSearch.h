#pragma once
// A Monte-Carlo tree search over the root moves it is given and the intersections below them,
// with play-outs on the incremental analysis.
//
// A play-out goes down the tree, adds a node, then plays PlayoutMoves random moves: each player
// in turn picks at random a free intersection on or beside unowned ground (its cell, or one half
// a line from it in any of the 8 directions, has no owner), a pick the rules refuse is dropped
// and another drawn, and a player with no pick left passes. Elsewhere a stone would only fill
// its player's own ground or be refused inside another's, so the play-outs spend their moves
// where liberties are won and lost; the first moves decide the captures that matter, so a
// play-out stops early and the position is scored as it stands (or when every player has passed
// in a row). The reward is mostly the win (shared on a tie), partly the share of the dominated
// cells, so the search still prefers the larger margin when the result is settled.
//
// Below the root the tree holds the same moves as the play-outs (intersections on or beside
// unowned ground) and the pass. A move is chosen by its results blended with those of the same
// move played later in the play-outs through that node (all moves as first, "AMAF"), which counts
// while the move has few visits of its own (MoveBlend). Nodes are expanded on their second visit.
//
// Root parallelism with a fixed number of trees: the play-outs are split between `trees`
// independent searches, each with its own seed drawn from the seed given, and their root counts
// are added. The trees are handed out to threads in turn; as every tree depends only on its seed
// and budget, the result is the same on any number of threads, in any order of finishing and at
// any load.
#include "board/BoardState.h"
#include "engine/core/Vec2.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace game::ai {

struct MonteCarloBudget {
    int playouts = 0;  // in all, split between the trees
    int trees = 1;
    int rootMoves = 0; // the chooser's best moves by its own score searched at the root (0: every one)
};

class MonteCarloSearch {
public:
    static constexpr int PlayoutMoves = 20;
    static constexpr double WinWeight = 0.8;  // of a play-out's reward; the rest is the share of the cells
    static constexpr double MoveBlend = 30;  // AMAF's weight sqrt(MoveBlend / (3 n + MoveBlend)) at n visits
    static constexpr double Exploration = 0.1;
    static constexpr float PriorVisits = 10.0f;

    // A move of the root: a stone anywhere (on the grid or off it) or the pass, with the reward
    // it starts with for PriorVisits visits (0..1: the caller's own judgement of the move, which
    // decides between moves the play-outs cannot tell apart).
    struct RootMove {
        bool pass = false;
        engine::Vec2 position;
        float prior = 0.5f;
    };
    // Per root move, in the order given.
    struct RootCounts {
        std::vector<double> visits;
        std::vector<double> wins; // the mover's summed reward
    };

    // Searches `state` for `player` over the root moves given (legal in `state`; at least one).
    // `threads` threads share the trees. `cancel`, when set, stops the play-outs (the counts are
    // then partial).
    static RootCounts Search(const BoardState& state, int player, const std::vector<RootMove>& moves,
                             const MonteCarloBudget& budget, std::uint64_t seed, int threads,
                             const std::atomic<bool>* cancel);
};

} // namespace game::ai
