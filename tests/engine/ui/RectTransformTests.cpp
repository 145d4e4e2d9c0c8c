/*
 * Checks how anchors, pivot, size and position turn into a local rectangle and a place on the
 * screen, and how a canvas scales against its reference resolution. Each test builds its own
 * UiScene, changes a rectangle or the canvas, and reads the result back as screen points, hit
 * tests or a scale factor. The last test runs frames to take up a new window size; the others read
 * straight after the setters, so a change must show without a step.
 */
#include "UiTestScene.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_ui::UiScene;

namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect rect;        // local rectangle
    Vec2 screenCentre;  // where the rectangle's centre lands on a 1280 x 720 screen
};

} // namespace

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangleAndItsPlace) {
    // Size is the anchor span times the canvas size plus sizeDelta, and the rectangle is measured
    // from the pivot. The insets row gives 1280 - 20 = 1260 by 720 - 40 = 680, starting at -630,
    // -340. In the top-right row the pivot lands at (1270, 710), and the centre lies half a size
    // back at (1220, 690).
    const std::vector<RectCase> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, {-50, -20, 100, 40}, {640, 360}},
        {"bottom-left anchor, offset", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 40}, {60, 30}, {-50, -20, 100, 40}, {60, 30}},
        {"top-right anchor, pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-10, -10}, {-100, -40, 100, 40}, {1220, 690}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-630, -340, 1260, 680}, {640, 360}},
        {"stretched across, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-100, 50}, {50, 0}, {0, -25, 1180, 50}, {640, 360}},
    };
    for (const RectCase& c : cases) {
        UiScene scene;
        RectTransform& r = RectTransform::CreateObject("R", scene.canvas->Rect());
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(r.Rect(), c.rect) << c.name;
        EXPECT_EQ(r.LocalPointToScreenPoint(r.Rect().Center()), c.screenCentre) << c.name;
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangleWhenItChanges) {
    UiScene scene;
    RectTransform& parent = scene.Rect("Parent", {200, 200}, {100, 100});
    RectTransform& child = RectTransform::CreateObject("Child", parent);
    child.Place({1, 1}, {0, 0}, {10, 10}); // centred on the parent's top-right corner
    EXPECT_EQ(child.LocalPointToScreenPoint({0, 0}), (Vec2{250, 250}));
    // The parent stays centred at x 200, so doubling its width moves the right edge from 250 to
    // 300; the top edge stays at 250.
    parent.SetSizeDelta({200, 100});
    EXPECT_EQ(child.LocalPointToScreenPoint({0, 0}), (Vec2{300, 250})) << "the anchor moved with the parent's edge";
}

TEST(RectTransform, RotationTurnsHitTestingAboutThePivot) {
    UiScene scene;
    RectTransform& r = scene.Rect("Bar", {400, 300}, {200, 20});
    // The bar covers x 300 to 500 and y 290 to 310. Turned by 90 degrees it covers x 390 to 410
    // and y 200 to 400, so the two points change places.
    EXPECT_TRUE(r.ContainsScreenPoint({490, 300}));
    EXPECT_FALSE(r.ContainsScreenPoint({400, 380}));
    r.SetRotationZ(90);
    EXPECT_FALSE(r.ContainsScreenPoint({490, 300})) << "the bar stands upright now";
    EXPECT_TRUE(r.ContainsScreenPoint({400, 380}));
}

TEST(Canvas, ScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    // At 2560 x 720 the width ratio is 2 and the height ratio 1. Match 0 takes the width, 1 the
    // height, and 0.5 gives their geometric mean, the square root of 2, not 1.5.
    const std::vector<Case> cases = {
        {{1280, 720}, 0.5f, 1.0f}, {{2560, 1440}, 0.5f, 2.0f}, {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f}, {{2560, 720}, 0.5f, 1.4142135f},
    };
    for (const Case& c : cases) {
        UiScene scene;
        scene.canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
        scene.canvas->SetReferenceResolution({1280, 720});
        scene.canvas->SetMatchWidthOrHeight(c.match);
        scene.canvas->SetScreenSizeOverride(c.screen);
        EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), c.factor) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_FLOAT_EQ(scene.canvas->Rect().Rect().width * c.factor, c.screen.x) << "the canvas fills the screen";
    }
}

TEST(Canvas, FollowsTheWindowSizeEveryFrame) {
    UiScene scene;
    scene.canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    // With match 1 the height alone counts, so the narrower 800 has no effect later. No reference
    // resolution is set here: the factor 1440 / 720 = 2 rests on the canvas's default reference
    // height.
    scene.canvas->SetMatchWidthOrHeight(1.0f);
    RectTransform& corner = RectTransform::CreateObject("Corner", scene.canvas->Rect());
    corner.Place({1, 1}, {0, 0}, {10, 10});
    scene.Frame();
    EXPECT_EQ(corner.LocalPointToScreenPoint({0, 0}), (Vec2{1280, 720}));
    DeviceInput::Current().SetScreenSize({800, 1440});
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(corner.LocalPointToScreenPoint({0, 0}), (Vec2{800, 1440}));
}
