// The computer's search on a worker thread: started and cancelled at once, or waited for, from a
// caller that never yields (as a web page's main thread that is busy in a frame).
#include "match/ai/BackgroundSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace game;
using namespace game::ai;

namespace {

BoardStatePtr MiddleGame() {
    auto s = std::make_shared<BoardState>(2, 9);
    const engine::Vec2 black[] = {{2, 2}, {3, 5}, {6, 6}, {5, 2}};
    const engine::Vec2 white[] = {{6, 3}, {2, 6}, {4, 4}};
    for (engine::Vec2 p : black) s->AddStone(0, p, 1.0f);
    for (engine::Vec2 p : white) s->AddStone(1, p, 1.0f);
    return s;
}

} // namespace

TEST(BackgroundSearch, ASearchOnSeveralThreadsCancelledRightAfterItsStartEnds) {
    // The search's helper threads may not have started when the cancel comes: the join must not
    // wait for them to start (on the web a thread started by a worker waits for the main thread).
    const BoardStatePtr s = MiddleGame();
    for (int round = 0; round < 8; ++round) {
        MoveChooser chooser(Strength::Hard, 7);
        chooser.SetThreads(4);
        BackgroundSearch search;
        search.Start(s, 0, chooser, MatchPositions{}, nullptr);
        search.Cancel();
        EXPECT_FALSE(search.Running());
    }
}

TEST(BackgroundSearch, ASearchOnSeveralThreadsEndsWhileTheCallerOnlyPolls) {
    const BoardStatePtr s = MiddleGame();
    MoveChooser chooser(Strength::Hard, 7);
    chooser.SetThreads(4);
    BackgroundSearch search;
    search.Start(s, 0, chooser, MatchPositions{}, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!search.Done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(search.Done());
    search.Join();
    EXPECT_FALSE(search.Result().pass);
}
