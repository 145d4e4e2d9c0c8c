// The real game window on a virtual X display, driven by real X input events: a two-player
// traditional match on 9 lines, two stones placed by clicking, two passes with the P key.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

using namespace e2e_window;

TEST(MatchScreenshot, AMatchStartedFromTheCommandLineShowsItsBoardOffscreen) {
    const auto tmp = std::filesystem::temp_directory_path();
    const auto shot = tmp / ("tessel-e2e-match-start-" + std::to_string(::getpid()) + ".png");
    const auto err = tmp / ("tessel-e2e-match-start-" + std::to_string(::getpid()) + ".err");
    const std::string cmd = std::string("\"") + TESSEL_EXECUTABLE + "\" --match traditional --players 3 --lines 13" +
                            " --screenshot \"" + shot.string() + "\" --size 640x360 --frames 80 2>\"" + err.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Read(err);
    EXPECT_NE(Read(err).find("A traditional match has started: 3 players, 13 lines."), std::string::npos) << Read(err);
    const engine::Image image = engine::ImageFile::Read(shot);
    // After the camera's blend the board fills the middle: warm wood across the centre row.
    int wood = 0;
    for (int x = 220; x < 420; ++x) {
        const engine::Rgba8 c = image.At(x, 180);
        wood += c.r > 150 && c.r > c.b + 50;
    }
    EXPECT_GT(wood, 120);
    std::filesystem::remove(shot);
    std::filesystem::remove(err);
}

TEST(MatchWindow, TwoPlayersPlaceByClickingAndEndTheMatchByPassingTwice) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string id = std::to_string(::getpid());
    const std::string display = ":" + std::to_string(40 + ::getpid() % 500);
    const auto xErr = tmp / ("tessel-e2e-xvfb-" + id + ".err");
    const auto gameErr = tmp / ("tessel-e2e-match-" + id + ".err");
    const auto shot = tmp / ("tessel-e2e-match-" + id + ".png");

    Child x({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, xErr);
    ASSERT_TRUE(x.Started());
    const std::string env = "DISPLAY=" + display;
    bool up = false;
    for (int i = 0; i < 50 && !up; ++i) {
        up = std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
        if (!up) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(up) << "Xvfb did not come up: " << Read(xErr);

    Child game({TESSEL_EXECUTABLE, "--match", "traditional", "--players", "2", "--lines", "9", "--size", "1280x720"},
               {env, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"}, gameErr);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitFor(gameErr, "A traditional match has started: 2 players, 9 lines.", 30s)) << Read(gameErr);

    auto xdo = [&](const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
    };
    // The window fills the display; the board's middle is near the screen's middle.
    const std::string window = "$(DISPLAY=" + display + " xdotool search --sync --name Tessel | head -n 1)";
    xdo("windowmove " + window + " 0 0");
    xdo("windowfocus --sync " + window);
    const int cx = 640;
    const int cy = 390;
    const int white = cx + 150;
    for (const int x : {cx, white}) {
        xdo("mousemove " + std::to_string(x - 7) + " " + std::to_string(cy));
        std::this_thread::sleep_for(300ms);
        xdo("mousemove " + std::to_string(x) + " " + std::to_string(cy));
        std::this_thread::sleep_for(300ms);
        xdo("click 1");
        std::this_thread::sleep_for(400ms);
    }
    xdo("mousemove 5 5");
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(std::system(("DISPLAY=" + display + " import -window root \"" + shot.string() + "\"").c_str()), 0);
    const engine::Image image = engine::ImageFile::Read(shot);
    std::filesystem::remove(shot);
    ASSERT_EQ(image.width, 1280);
    // Rows count from the bottom in the image; the stones sit at the snapped intersections near
    // the clicks, so look for the darkest and the brightest pixel around each.
    auto extreme = [&](int x0, int y0, bool darkest) {
        int best = darkest ? 255 : 0;
        for (int y = y0 - 30; y <= y0 + 30; ++y)
            for (int x = x0 - 30; x <= x0 + 30; ++x) {
                const int l = Luma(image.At(x, image.height - 1 - y));
                best = darkest ? std::min(best, l) : std::max(best, l);
            }
        return best;
    };
    EXPECT_LT(extreme(cx, cy, true), 40) << "black's stone under the first click";
    EXPECT_GT(extreme(white, cy, false), 215) << "white's stone under the second click";

    xdo("key p");
    std::this_thread::sleep_for(400ms);
    xdo("key p");
    EXPECT_TRUE(WaitFor(gameErr, "The match has ended: every player passed in a row.", 10s)) << Read(gameErr);
    EXPECT_EQ(game.Stop(), 0) << Read(gameErr);
    std::filesystem::remove(gameErr);
    std::filesystem::remove(xErr);
}
