// The view toggle in the real game window on a virtual X display: V blends the camera from the
// slanted view to the view from above, and the screen's "俯视 View" button blends it back. The
// empty board's wood tells the views apart: slanted, its far edge is narrower than its near one.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh); skipped without them.
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <thread>

using namespace e2e_window;

namespace {

bool Wood(engine::Rgba8 c) { return c.r > 150 && c.r > c.b + 50; }

// The width of the board's wood a tenth of its height below its far edge, over the width a tenth
// above its near edge: under 1 in the slanted view, about 1 from above. 0 when no board is seen.
double FarOverNearWidth(const engine::Image& image) {
    auto woodIn = [&](int y) { // y from the top of the screen
        int n = 0;
        for (int x = 0; x < image.width; ++x) n += Wood(image.At(x, image.height - 1 - y));
        return n;
    };
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        if (woodIn(y) > 100) {
            if (top < 0) top = y;
            bottom = y;
        }
    if (top < 0 || bottom - top < 100) return 0;
    const int margin = (bottom - top) / 10;
    return double(woodIn(top + margin)) / woodIn(bottom - margin);
}

} // namespace

TEST(ViewWindow, VShowsTheBoardFromAboveAndTheViewButtonTiltsItBack) {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    Session s("view", 1200);
    ASSERT_TRUE(s.Up()) << s.XLog();
    ASSERT_TRUE(s.StartGame({"--match", "traditional", "--players", "2", "--lines", "9"}, "A traditional match has started"))
        << Read(s.GameLog());
    std::this_thread::sleep_for(1500ms);
    const double slanted = FarOverNearWidth(s.Screenshot());
    EXPECT_GT(slanted, 0.3) << "the board on screen";
    EXPECT_LT(slanted, 0.9) << "a wide window starts slanted";

    s.Xdo("key v");
    ASSERT_TRUE(WaitFor(s.GameLog(), "The view from above.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(2s); // the blend
    const double above = FarOverNearWidth(s.Screenshot());
    EXPECT_GT(above, 0.96) << "from above the board is square, slanted it was " << slanted;
    EXPECT_LT(above, 1.04);

    // "俯视 View", the third button from the left at the bottom: 150 x 56 units, 330 in.
    s.Hover(405, 672);
    s.Xdo("click 1");
    ASSERT_TRUE(WaitFor(s.GameLog(), "The slanted view.", 5s)) << Read(s.GameLog());
    std::this_thread::sleep_for(2s);
    EXPECT_NEAR(FarOverNearWidth(s.Screenshot()), slanted, 0.03) << "slanted again";
    EXPECT_EQ(s.StopGame(), 0) << Read(s.GameLog());
    EXPECT_EQ(Count(Read(s.GameLog()), "[error]"), 0) << Read(s.GameLog());
}
