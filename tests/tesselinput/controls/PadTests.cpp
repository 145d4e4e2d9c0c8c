/*
 * Checks the touch pad, the position pad and the scroll wheel by moving a simulated finger over
 * them and reading the value stored under their keys. The pads post again while a finger rests on
 * them: the touch pad its movement, the position pad its place. The wheel posts scaled drags and
 * also keeps a graphic value, which adds up over drags, wraps into [0, 1) and is handed to its
 * material. Events need a scene frame before their result can be read.
 */
#include "ControlTestScene.h"

#include "engine/render/Material.h"
#include "tesselinput/InputPositionPad.h"
#include "tesselinput/InputScrollWheel.h"
#include "tesselinput/InputTouchPad.h"

#include <cmath>

using namespace TesselInput;
using engine::Vec2;
using testing_controls::ControlTest;

TEST_F(ControlTest, TouchPadPostsTheLatestMovementTimesSensitivityOncePerLateUpdate) {
    auto& r = scene.Rect("Pad", {400, 300}, {400, 400});
    auto& pad = r.Owner().AddComponent<InputTouchPad>();
    scene.FingerDown(1, {400, 300});
    scene.Frame();
    EXPECT_EQ(r.Owner().GetComponent<engine::UiImage>()->Color(), (engine::Rgba{1, 1, 1, 0})) << "invisible but still hit";
    EXPECT_EQ(Latest("Rotate").value, InputValue(Vec2{0, 0}));
    // The movement (10, -4) comes out as (1, -0.4), so the default sensitivity is 0.1.
    scene.FingerMove(1, {410, 296});
    scene.Frame();
    EXPECT_EQ(Latest("Rotate").value, InputValue(Vec2{1, -0.4f}));
    // A frame without movement must overwrite the last delta; otherwise a resting finger would
    // keep on rotating.
    scene.Frame();
    EXPECT_EQ(Latest("Rotate").value, InputValue(Vec2{0, 0})) << "held still: (0, 0)";
    EXPECT_EQ(Latest("Rotate").frame, Frame());
    scene.FingerUp(1, {410, 296});
    scene.Frame();
    EXPECT_EQ(Latest("Rotate").state, InputState::Release);
    EXPECT_FALSE(pad.Processing());
}

TEST_F(ControlTest, PositionPadKeepsPostingAStillFingersPosition) {
    auto& pad = scene.Rect("Pad", {400, 300}, {400, 400}).Owner().AddComponent<InputPositionPad>();
    pad.SetInputKey("Mouse");
    scene.FingerDown(1, {420, 310});
    scene.Frame();
    // No events are sent in this loop, so the matching frame stamp proves a fresh post and not a
    // leftover value.
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
        EXPECT_EQ(Latest("Mouse").value, InputValue(Vec2{420, 310}));
        EXPECT_EQ(Latest("Mouse").frame, Frame());
    }
    scene.FingerMove(1, {430, 320});
    scene.Frame();
    EXPECT_EQ(Latest("Mouse").value, InputValue(Vec2{430, 320}));
    scene.FingerUp(1, {430, 320});
    scene.Frame();
    EXPECT_EQ(Latest("Mouse").state, InputState::Release);
    // Release resets the value to (0, 0), so the last finger position does not linger under the
    // key.
    EXPECT_EQ(Latest("Mouse").value, InputValue(Vec2{0, 0}));
}

// For positive x the curve is 0.4 x (1 - exp(-x / 50)), and negative x mirrors it. For 20 that is
// 0.4 x (1 - 0.6703) = 0.1319.
TEST(InputScrollWheel, ShrinkIsOddZeroAtZeroAndBelowFourTenths) {
    EXPECT_EQ(InputScrollWheel::Shrink(0.0f), 0.0f);
    EXPECT_EQ(InputScrollWheel::Shrink(-20.0f), -InputScrollWheel::Shrink(20.0f));
    EXPECT_NEAR(InputScrollWheel::Shrink(-20.0f), -0.1319f, 1e-4f);
    EXPECT_NEAR(InputScrollWheel::Shrink(50.0f), 0.2528f, 1e-4f);
    // At 1e6 the exponential vanishes and the result is 0.4 itself, so the bound sits a hair above
    // 0.4 to leave room for float rounding.
    EXPECT_LT(InputScrollWheel::Shrink(1e6f), 0.4000001f);
    // The division is done in float and the rest in double before narrowing. The comparison is
    // exact, so a change of precision in Shrink can fail here even when the curve is the same.
    EXPECT_EQ(InputScrollWheel::Shrink(-20.0f), -float(0.4 * (1.0 - std::exp(double(20.0f / -50.0f)))));
}

// Puts a wheel on an 80 x 300 image and keeps pointers to both. No frame has run when a test body
// starts, so the wheel is still untouched.
struct ScrollWheelTest : ControlTest {
    InputScrollWheel* wheel = nullptr;
    engine::UiImage* image = nullptr;
    ScrollWheelTest() {
        auto& r = scene.Rect("Wheel", {400, 300}, {80, 300});
        image = r.Owner().GetComponent<engine::UiImage>();
        wheel = &r.Owner().AddComponent<InputScrollWheel>();
    }
    // Performs a whole gesture of press, one move and lift, a frame for each. Every call starts
    // again from (400, 300), so `by` is the full movement of that drag, and no finger is left
    // down.
    void Drag(Vec2 by) {
        scene.FingerDown(1, {400, 300});
        scene.Frame();
        scene.FingerMove(1, Vec2{400, 300} + by);
        scene.Frame();
        scene.FingerUp(1, Vec2{400, 300} + by);
        scene.Frame();
    }
};

TEST_F(ScrollWheelTest, VerticalPostsAFloatAndTurnsTheGraphicOnYOnly) {
    scene.FingerDown(1, {400, 300});
    scene.Frame();
    // The sideways 3 pixels must leave no trace, since the wheel is vertical unless told
    // otherwise.
    scene.FingerMove(1, {403, 320});
    scene.Frame();
    EXPECT_EQ(Latest("ScrollWheel").value, InputValue(4.0f)) << "20 x 0.2, a float, not a Vec2";
    const Vec2 g = wheel->GraphicValue();
    EXPECT_EQ(g.x, 0.0f);
    EXPECT_NEAR(g.y, 1.0f - 0.1319f, 1e-4f) << "-0.1319 wrapped into [0, 1]";
    ASSERT_NE(image->Material(), nullptr) << "the wheel made its own material";
    EXPECT_EQ(image->Material()->GetShader()->Name(), "Hidden/InputScrollView");
    EXPECT_EQ(image->Material()->GetVector("_ScrollValue").y, g.y);
}

TEST_F(ScrollWheelTest, GraphicValueWrapsBothWays) {
    wheel->SetAxis(AxisOptions::Both);
    // Dragging left adds to the graphic value, and each drag builds on the one before: Shrink(60)
    // is about 0.2795 and Shrink(80) about 0.3192, which makes about 0.5988 after two drags.
    Drag({-60, 0}); // Shrink(60) on x
    const float a = InputScrollWheel::Shrink(60.0f);
    EXPECT_FLOAT_EQ(wheel->GraphicValue().x, a);
    Drag({-80, 0});
    const float b = InputScrollWheel::Shrink(80.0f);
    const float sum = a + b - std::floor(a + b);
    EXPECT_FLOAT_EQ(wheel->GraphicValue().x, sum) << a << " + " << b;
    Drag({90, 0});
    const float back = sum + InputScrollWheel::Shrink(-90.0f);
    EXPECT_FLOAT_EQ(wheel->GraphicValue().x, back - std::floor(back)) << "below zero wraps to the top";
    EXPECT_EQ(Latest("ScrollWheel").value, InputValue(Vec2{18, 0})) << "lifting posts nothing: the last drag stays";
    EXPECT_EQ(Latest("ScrollWheel").state, InputState::Input);
}

TEST_F(ScrollWheelTest, GraphicValueWrapsIntoZeroToOne) {
    struct Case {
        Vec2 set, stored;
    };
    // Wrapping subtracts the floor: 2.5 - 2 = 0.5 and -0.75 + 1 = 0.25. Whole numbers of either
    // sign become 0, so 1 itself is never stored. The sums are not exact in float, hence the
    // tolerance.
    const Case cases[] = {
        {{0.9f + 0.25f, 0.1f - 0.25f}, {0.15f, 0.85f}},
        {{0.1f - 0.25f, 0.9f + 0.25f}, {0.85f, 0.15f}},
        {{1.0f, -1.0f}, {0, 0}},
        {{2.5f, -0.75f}, {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        wheel->SetGraphicValue(c.set);
        EXPECT_NEAR(wheel->GraphicValue().x, c.stored.x, 1e-6f) << c.set.x;
        EXPECT_NEAR(wheel->GraphicValue().y, c.stored.y, 1e-6f) << c.set.y;
    }
}

TEST_F(ScrollWheelTest, DisablingAnUntouchedWheelStillPostsARelease) {
    // No finger has touched the wheel, so disabling is the sole source of this release.
    wheel->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(Latest("ScrollWheel").state, InputState::Release);
    EXPECT_EQ(Latest("ScrollWheel").value, InputValue(0.0f)) << "a float for the vertical axis";
    wheel->SetAxis(AxisOptions::Both);
    // The wheel is enabled again for a frame so that the next disabling is a new one, and its
    // release takes the kind of the axis set meanwhile.
    wheel->SetEnabled(true);
    scene.Frame();
    wheel->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(Latest("ScrollWheel").value, InputValue(Vec2{0, 0})) << "a Vec2 for both axes";
}
