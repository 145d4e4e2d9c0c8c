// The desktop bridge in the real window on a virtual X display, with real X input: a training
// match on 9 lines where the preview follows the hovering mouse, the mouse places with the left button and takes the stone off
// with the right one, Caps Lock lights the free-placement switch, and P hands the turn on.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

using namespace e2e_window;

namespace {

// Screen points are from the top-left corner, as xdotool takes them.
struct Box {
    int x0, y0, x1, y1;
};

// How many pixels of the box pass `test`.
template <typename Test>
int CountPixels(const engine::Image& image, Box b, Test test) {
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) n += test(image.At(x, image.height - 1 - y)) ? 1 : 0;
    return n;
}

Box Around(int x, int y, int r) { return {x - r, y - r, x + r, y + r}; }

} // namespace

TEST(DesktopBridgeWindow, HoverPlaceRemoveFreePlacementAndPassWithTheRealMouseAndKeyboard) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    Session s("bridge", 1000);
    ASSERT_TRUE(s.Up()) << "Xvfb did not come up: " << s.XLog();
    ASSERT_TRUE(s.StartGame({"--match", "training", "--players", "2", "--lines", "9"},
                            "A training match has started: 2 players, 9 lines."))
        << Read(s.GameLog());

    // An intersection beside the centre's star point, and one further right.
    const int ax = 700, ay = 390, bx = 790;
    auto dark = [](engine::Rgba8 c) { return Luma(c) < 50; };
    auto bright = [](engine::Rgba8 c) { return Luma(c) > 215; };
    auto green = [](engine::Rgba8 c) { return int(c.g) > int(c.r) + 40 && int(c.g) > int(c.b) + 40; };
    const Box freeSwitch{438, 20, 482, 40}; // the switch of the screen's free-placement indicator

    s.Hover(ax, ay);
    engine::Image shot = s.Screenshot();
    ASSERT_EQ(shot.width, 1280);
    const int boardDark = CountPixels(shot, Around(bx, ay, 25), dark);
    EXPECT_GT(CountPixels(shot, Around(ax, ay, 25), dark), boardDark + 400) << "the preview follows the hovering mouse";
    EXPECT_EQ(CountPixels(shot, freeSwitch, green), 0) << "free placement starts off";

    s.Hover(bx, ay);
    shot = s.Screenshot();
    EXPECT_LT(CountPixels(shot, Around(ax, ay, 25), dark), boardDark + 100) << "a hover placed nothing";

    s.Hover(ax, ay);
    s.Xdo("click 1");
    s.Hover(bx, ay); // away, so the preview does not stand for the stone
    shot = s.Screenshot();
    EXPECT_GT(CountPixels(shot, Around(ax, ay, 25), dark), boardDark + 400) << "the left click placed black's stone";

    s.Hover(ax, ay);
    s.Xdo("click 3");
    s.Hover(bx, ay);
    shot = s.Screenshot();
    EXPECT_LT(CountPixels(shot, Around(ax, ay, 25), dark), boardDark + 100) << "the right click took it off";

    s.Xdo("key Caps_Lock");
    std::this_thread::sleep_for(400ms);
    shot = s.Screenshot();
    EXPECT_GT(CountPixels(shot, freeSwitch, green), 40) << "Caps Lock switched free placement on";
    s.Xdo("key Caps_Lock");
    std::this_thread::sleep_for(400ms);

    s.Xdo("key p");
    std::this_thread::sleep_for(300ms);
    s.Hover(bx, ay);
    s.Xdo("click 1");
    s.Hover(ax, ay);
    shot = s.Screenshot();
    EXPECT_GT(CountPixels(shot, Around(bx, ay, 25), bright), 400) << "after P, white places";
    EXPECT_EQ(s.StopGame(), 0) << Read(s.GameLog());
}
