// The whole game in the real window on a virtual X display, driven by real X input: from the main
// menu a two-player traditional match is started by clicking, two stones are placed, both players
// pass with the P key, the ending is read from the log, rematch is clicked, and Escape and the
// pause menu's end button lead back to the main menu.
// Needs Xvfb and xdotool (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

using namespace e2e_window;

TEST(ScreensWindow, FromTheMenuThroughAMatchAndARematchBackToTheMenu) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string id = std::to_string(::getpid());
    const std::string display = ":" + std::to_string(560 + ::getpid() % 400);
    const auto xErr = tmp / ("tessel-e2e-screens-xvfb-" + id + ".err");
    const auto gameErr = tmp / ("tessel-e2e-screens-" + id + ".err");

    Child x({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, xErr);
    ASSERT_TRUE(x.Started());
    bool up = false;
    for (int i = 0; i < 50 && !up; ++i) {
        up = std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
        if (!up) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(up) << "Xvfb did not come up: " << Read(xErr);

    Child game({TESSEL_EXECUTABLE, "--size", "1280x720"},
               {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"}, gameErr);
    ASSERT_TRUE(game.Started());
    auto xdo = [&](const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
    };
    const std::string window = "$(DISPLAY=" + display + " xdotool search --sync --name Tessel | head -n 1)";
    xdo("windowmove " + window + " 0 0");
    xdo("windowfocus --sync " + window);
    std::this_thread::sleep_for(1500ms); // the first frames
    // A click where a pointer first arrives, moving onto the spot first so hover states follow.
    auto click = [&](int px, int py) {
        xdo("mousemove " + std::to_string(px - 5) + " " + std::to_string(py));
        std::this_thread::sleep_for(250ms);
        xdo("mousemove " + std::to_string(px) + " " + std::to_string(py));
        std::this_thread::sleep_for(250ms);
        xdo("click 1");
        std::this_thread::sleep_for(400ms);
    };

    // The main menu: "New match", then the set-up panel's "Start" (2 players, 13 lines).
    click(250, 323);
    click(1068, 603);
    ASSERT_TRUE(WaitFor(gameErr, "A traditional match has started: 2 players, 13 lines.", 30s)) << Read(gameErr);
    EXPECT_TRUE(WaitFor(gameErr, "The main menu gives way to the match.", 5s)) << Read(gameErr);
    std::this_thread::sleep_for(500ms);

    // Two stones by clicking the board, then both pass.
    click(600, 400);
    click(760, 400);
    xdo("mousemove 5 5");
    std::this_thread::sleep_for(300ms);
    xdo("key p");
    std::this_thread::sleep_for(400ms);
    xdo("key p");
    ASSERT_TRUE(WaitFor(gameErr, "The match has ended: every player passed in a row.", 10s)) << Read(gameErr);
    ASSERT_TRUE(WaitFor(gameErr, "Match result: 黑方：", 5s)) << Read(gameErr);
    const std::string log = Read(gameErr);
    const auto result = log.find("Match result: ");
    const std::string line = log.substr(result, log.find('\n', log.find('\n', result) + 1) - result);
    EXPECT_NE(line.find("白方："), std::string::npos) << line;
    EXPECT_NE(line.find(" 目"), std::string::npos) << line;
    EXPECT_TRUE(line.find("胜") != std::string::npos || line.find("平局") != std::string::npos) << line;
    EXPECT_EQ(line.find("0.00 目"), std::string::npos) << "both clicks placed a stone: " << line;

    // Rematch on the ending panel: a new match of the same settings.
    click(430, 455);
    ASSERT_TRUE(WaitFor(gameErr, "A traditional match has started: 2 players, 13 lines.", 30s, 2)) << Read(gameErr);
    std::this_thread::sleep_for(500ms);

    // Escape opens the pause menu; its "End match", once confirmed, leads back to the main menu.
    xdo("key Escape");
    std::this_thread::sleep_for(500ms);
    click(640, 492);
    click(530, 411);
    EXPECT_TRUE(WaitFor(gameErr, "The main menu is shown.", 10s)) << Read(gameErr);
    EXPECT_EQ(game.Stop(), 0) << Read(gameErr);
    EXPECT_EQ(Count(Read(gameErr), "[error]"), 0) << Read(gameErr);
    std::filesystem::remove(gameErr);
    std::filesystem::remove(xErr);
}
