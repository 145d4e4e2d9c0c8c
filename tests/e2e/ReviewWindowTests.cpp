// The review and the ending's look at the board in the real game window on a virtual X display,
// driven by real keys and clicks: --replay opens a record for stepping (Home, the arrows, End,
// Escape), and the ending's "view the board" hides its panel and brings it back.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace e2e_window;

namespace {

// Black in the middle of 9 lines, white further off, then both pass.
std::filesystem::path WriteRecord() {
    const auto file = std::filesystem::temp_directory_path() / ("tessel-e2e-review-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"game": "tessel", "players": 2, "size": 9, "moves": [
        {"player": 0, "x": 4, "y": 4}, {"player": 1, "x": 7, "y": 1}, {"player": 0, "x": 1, "y": 7},
        {"player": 1, "pass": true}, {"player": 0, "pass": true}]})";
    return file;
}

// Black pixels near the board's middle, where the first stone stands (the grid's lines there are
// lighter), rows from the top.
int BlackNearMiddle(const engine::Image& image) {
    int black = 0;
    for (int y = 360; y <= 420; ++y)
        for (int x = 610; x <= 670; ++x) black += Luma(image.At(x, image.height - 1 - y)) < 40;
    return black;
}

// Pixels of the board's wood across the middle row (none while a panel dims the screen).
int WoodAcrossTheMiddle(const engine::Image& image) {
    int wood = 0;
    for (int x = 540; x < 740; ++x) {
        const engine::Rgba8 c = image.At(x, image.height - 1 - 430);
        wood += c.r > 150 && c.r > c.b + 50;
    }
    return wood;
}

} // namespace

TEST(ReviewWindow, AReplayedRecordStepsBackAndForthWithTheKeysAndLeavesWithEscape) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    const auto record = WriteRecord();
    Session s("review", 1100);
    ASSERT_TRUE(s.Up()) << s.XLog();
    ASSERT_TRUE(s.StartGame({"--replay", record.string()}, "Record played: 5 moves")) << Read(s.GameLog());
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 5 of 5.", 10s)) << Read(s.GameLog());
    std::this_thread::sleep_for(500ms);
    EXPECT_GT(BlackNearMiddle(s.Screenshot()), 100) << "black's stone in the final position";

    s.Xdo("key Home");
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 0 of 5.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(400ms);
    EXPECT_LT(BlackNearMiddle(s.Screenshot()), 30) << "the empty board at the start";
    s.Xdo("key Right");
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 1 of 5.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(400ms);
    EXPECT_GT(BlackNearMiddle(s.Screenshot()), 100) << "after the first move";
    s.Xdo("key End");
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 5 of 5.", 5s, 2)) << Read(s.GameLog());
    s.Xdo("key Left");
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 4 of 5.", 5s)) << Read(s.GameLog());
    s.Xdo("key Escape");
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review closed.", 5s)) << Read(s.GameLog());
    EXPECT_EQ(Count(Read(s.GameLog()), "Match result: "), 2) << "the ending again, written anew: " << Read(s.GameLog());
    EXPECT_EQ(s.StopGame(), 0) << Read(s.GameLog());
    EXPECT_EQ(Count(Read(s.GameLog()), "[error]"), 0) << Read(s.GameLog());
    std::filesystem::remove(record);
}

TEST(ReviewWindow, TheEndingsViewTheBoardHidesThePanelAndTheBarBringsItBack) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    const auto record = WriteRecord();
    Session s("board-view", 1500);
    ASSERT_TRUE(s.Up()) << s.XLog();
    ASSERT_TRUE(s.StartGame({"--replay", record.string()}, "Record played: 5 moves")) << Read(s.GameLog());
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review at move 5 of 5.", 10s)) << Read(s.GameLog());
    s.Xdo("key Escape"); // out of the review: the ending panel
    ASSERT_TRUE(WaitFor(s.GameLog(), "Review closed.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(WoodAcrossTheMiddle(s.Screenshot()), 20) << "the panel over the board";

    // The panel of two players is 514 units tall in the middle of 720: "view the board" sits
    // 96 above its bottom, left of the middle.
    s.Hover(535, 521);
    s.Xdo("click 1");
    ASSERT_TRUE(WaitFor(s.GameLog(), "The board is shown without the ending panel.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(400ms);
    EXPECT_GT(WoodAcrossTheMiddle(s.Screenshot()), 120) << "the board itself";

    // The bar at the bottom right: "Result" brings the panel back.
    s.Hover(940, 665);
    s.Xdo("click 1");
    ASSERT_TRUE(WaitFor(s.GameLog(), "The ending panel is shown again.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(400ms);
    EXPECT_LT(WoodAcrossTheMiddle(s.Screenshot()), 20);
    EXPECT_EQ(s.StopGame(), 0) << Read(s.GameLog());
    std::filesystem::remove(record);
}
