// The host bridge in the real game on a virtual X display: with the platform set to Harmony by a
// host line on standard input, a match started from the menu makes exactly one host call,
// "BaoXiang" (the desktop host logs every call), and opening the pause menu makes none.
// About 6 s.
// Needs Xvfb and xdotool (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace e2e_window;

TEST(HostAdsWindow, AMatchStartOnHarmonyCallsBaoXiangOnceAndThePauseMenuNothing) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const auto lines = std::filesystem::temp_directory_path() / ("tessel-e2e-hostads-" + std::to_string(::getpid()) + ".in");
    std::ofstream(lines) << "SetPlatform Harmony\nSetPlatform\n";
    Session s("hostads", 1400);
    ASSERT_TRUE(s.Up()) << s.XLog();
    ASSERT_TRUE(s.StartGame({"--host-stdin"}, "[info] Current Platform:Harmony", lines)) << Read(s.GameLog());
    std::this_thread::sleep_for(1000ms); // the first frames of the menu
    EXPECT_EQ(Count(Read(s.GameLog()), "Host call:"), 0) << Read(s.GameLog());

    // The main menu's "New match", then the set-up panel's "Start".
    auto click = [&](int px, int py) {
        s.Hover(px, py);
        s.Xdo("click 1");
        std::this_thread::sleep_for(400ms);
    };
    click(250, 323);
    click(1068, 603);
    ASSERT_TRUE(WaitFor(s.GameLog(), "A traditional match has started", 30s)) << Read(s.GameLog());
    std::this_thread::sleep_for(500ms);
    s.Xdo("key Escape"); // the pause menu; its "End match" proves it opened
    std::this_thread::sleep_for(500ms);
    click(640, 492);
    click(530, 411); // the question's "Yes"
    ASSERT_TRUE(WaitFor(s.GameLog(), "The main menu is shown.", 10s)) << Read(s.GameLog());

    const std::string log = Read(s.GameLog());
    EXPECT_EQ(Count(log, "Host call:"), 1) << log;
    EXPECT_EQ(Count(log, "[info] Host call: BaoXiang()\n"), 1) << log;
    EXPECT_EQ(s.StopGame(), 0) << Read(s.GameLog());
    EXPECT_EQ(Count(Read(s.GameLog()), "[error]"), 0) << Read(s.GameLog());
    std::filesystem::remove(lines);
}
