// The Monte-Carlo search on its own: the counts it returns depend on the position, the root
// moves, the budget and the seed only.
#include "match/ai/MonteCarloSearch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace game;
using namespace game::ai;

namespace {

// A 7-line middle game with stones on and off the grid.
BoardStatePtr SevenLineMiddleGame() {
    auto s = std::make_shared<BoardState>(2, 7);
    for (engine::Vec2 p : {engine::Vec2{2, 3}, {3, 3.5f}, {4, 2}, {1, 5}, {2, 1}}) s->AddStone(0, p, 1.0f);
    for (engine::Vec2 p : {engine::Vec2{4, 4}, {5, 3}, {3, 5}, {5, 5.25f}}) s->AddStone(1, p, 1.0f);
    return s;
}

std::vector<MonteCarloSearch::RootMove> SearchedRootMoves() {
    std::vector<MonteCarloSearch::RootMove> moves;
    for (engine::Vec2 p : {engine::Vec2{3, 4}, {4, 3}, {2.5f, 4.5f}, {6, 6}, {0, 0}, {4.5f, 5}})
        moves.push_back({false, p, 0.5f});
    moves.push_back({true, {}, 0.5f});
    return moves;
}

} // namespace

TEST(MonteCarloSearch, CountsDependOnTheBudgetAndSeedOnlyNotOnThreadsOrLoad) {
    const BoardStatePtr s = SevenLineMiddleGame();
    const auto moves = SearchedRootMoves();
    const MonteCarloBudget budget{301, 4, 0}; // not a multiple of the trees
    const MonteCarloSearch::RootCounts expected = MonteCarloSearch::Search(*s, 1, moves, budget, 99, 1, nullptr);
    double visits = 0.0;
    for (double v : expected.visits) visits += v;
    EXPECT_EQ(visits, 301.0 + MonteCarloSearch::PriorVisits * double(moves.size()) * 4.0);

    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (int threads : {1, 2, 3, 4, 8}) {
        if (threads == 3)
            for (int i = 0; i < 3; ++i)
                load.emplace_back([&] {
                    while (busy) MonteCarloSearch::Search(*s, 0, moves, {20, 1, 0}, 7, 1, nullptr); // other work
                });
        const MonteCarloSearch::RootCounts c = MonteCarloSearch::Search(*s, 1, moves, budget, 99, threads, nullptr);
        EXPECT_EQ(c.visits, expected.visits) << threads << " threads";
        EXPECT_EQ(c.wins, expected.wins) << threads << " threads";
    }
    busy = false;
    for (auto& t : load) t.join();

    // Another seed searches otherwise.
    const MonteCarloSearch::RootCounts other = MonteCarloSearch::Search(*s, 1, moves, budget, 100, 2, nullptr);
    EXPECT_NE(other.wins, expected.wins);
}

TEST(MonteCarloSearch, ACancelledSearchStopsAtOnce) {
    const BoardStatePtr s = SevenLineMiddleGame();
    const auto moves = SearchedRootMoves();
    std::atomic<bool> cancel{true};
    const MonteCarloSearch::RootCounts c = MonteCarloSearch::Search(*s, 0, moves, {5000, 2, 0}, 1, 2, &cancel);
    for (double v : c.visits) EXPECT_EQ(v, 2.0 * MonteCarloSearch::PriorVisits); // the priors only
}
