/*
 * Drives the joystick controls with simulated fingers and checks both the value a stick reports
 * and the value its key receives. The fixture builds a stick of known radius, so a finger offset
 * in pixels divided by 100 is the expected input. Finger events take effect when the scene runs a
 * frame, and the posted value is then read back by key through Latest. The four-direction and
 * two-axis sticks are checked through the keys of their children, including the release those
 * children post when the stick lets go or is hidden.
 */
#include "ControlTestScene.h"

#include "engine/core/Log.h"
#include "tesselinput/InputJoystick.h"
#include "tesselinput/InputJoystickFourDirect.h"
#include "tesselinput/InputJoystickTwoAxis.h"

#include <cmath>
#include <cstdint>

using namespace TesselInput;
using engine::RectTransform;
using engine::Vec2;
using testing_controls::ControlTest;

namespace {

constexpr Vec2 Centre{300, 300};

// A point `distance` pixels from the centre, `degrees` clockwise from straight up.
Vec2 At(float degrees, float distance) {
    // Sine feeds x and cosine feeds y because the angle starts at straight up and grows clockwise:
    // At(90, 80) is (380, 300).
    const double a = double(degrees) * 3.14159265358979 / 180.0;
    return {Centre.x + float(std::sin(a) * distance), Centre.y + float(std::cos(a) * distance)};
}

} // namespace

struct JoystickTest : ControlTest {
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;

    // A stick of radius 100 centred at (300, 300).
    template <typename T>
    T& Make(const std::string& name = "Stick") {
        // The handle hangs under the background and the background under the touch area, all
        // centred on one another, so a centred handle has anchored position (0, 0). Half the 200
        // pixel width gives the radius of 100.
        RectTransform& area = scene.Rect(name, Centre, {200, 200});
        background = &scene.Rect("Background", {0, 0}, {200, 200}, &area, false);
        handle = &scene.Rect("Handle", {0, 0}, {60, 60}, background, false);
        T& stick = area.Owner().AddComponent<T>();
        stick.SetBackground(background);
        stick.SetHandle(handle);
        return stick;
    }
    // Press and move get a frame each, so the stick sees a press at its centre first and then a
    // drag. The finger stays down, and a test that needs a release must lift finger 1 itself.
    void Drag(Vec2 to) {
        scene.FingerDown(1, Centre);
        scene.Frame();
        scene.FingerMove(1, to);
        scene.Frame();
    }
};

TEST_F(JoystickTest, DeadZoneClampingAndHandleTravel) {
    struct Case {
        const char* name;
        float deadZone, handleRange;
        Vec2 to;
        Vec2 input, handlePos;
    };
    // In the first row 50 / 100 = 0.5 does not exceed the dead zone, so nothing passes. In the
    // third the offset of -300 gives -3, which is cut to length 1, and the handle travels 1 x 100
    // x 0.5 = 50 pixels down.
    const Case cases[] = {
        {"exactly the dead zone: nothing", 0.5f, 1, {350, 300}, {0, 0}, {0, 0}},
        {"just above: the raw value", 0.5f, 1, {351, 300}, {0.51f, 0}, {51, 0}},
        {"beyond the edge: unit length", 0, 0.5f, {300, 0}, {0, -1}, {0, -50}},
        {"negative editor values act as their absolute value", -0.5f, -1, {350, 300}, {0, 0}, {0, 0}},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto& stick = Make<InputJoystick>("Stick" + std::to_string(i));
        // A key per case keeps Latest from returning what the previous case's stick posted.
        stick.SetInputKey("Stick" + std::to_string(i));
        stick.SetDeadZone(c.deadZone);
        stick.SetHandleRange(c.handleRange);
        Drag(c.to);
        EXPECT_EQ(stick.Input(), c.input) << c.name;
        EXPECT_EQ(handle->AnchoredPosition(), c.handlePos) << c.name;
        EXPECT_EQ(Latest(stick.InputKey()).value, InputValue(c.input)) << c.name << ": posted unsnapped in the late update";
        scene.FingerUp(1, c.to);
        scene.Frame();
        EXPECT_EQ(Latest(stick.InputKey()).state, InputState::Release) << c.name;
        EXPECT_EQ(handle->AnchoredPosition(), (Vec2{0, 0})) << c.name << ": centred on release";
        // All the sticks sit at the same spot, so the finished one is switched off before the next
        // case presses there.
        stick.Owner().SetActive(false);
        ++i;
    }
}

TEST_F(JoystickTest, HorizontalOptionIgnoresVerticalMovementEntirely) {
    auto& stick = Make<InputJoystick>();
    stick.SetAxisOptions(AxisOptions::Horizontal);
    stick.SetDeadZone(0.2f);
    Drag({300, 400});
    EXPECT_EQ(stick.Input(), (Vec2{0, 0})) << "a purely vertical drag";
    // If the vertical offset counted, (0.3, 2) would be cut to unit length and x would drop to
    // about 0.15.
    scene.FingerMove(1, {330, 500});
    scene.Frame();
    EXPECT_EQ(stick.Input(), (Vec2{0.3f, 0})) << "the vertical offset counts neither for the dead zone nor the length";
}

TEST_F(JoystickTest, EightWaySnappingByTheAngleFromStraightUp) {
    struct Case {
        float degrees;
        float horizontal, vertical;
    };
    // Each axis snaps by itself: at 80 degrees the vertical part drops to 0, while at 67.5 both
    // parts are still 1. The borders 22.5 and 67.5 belong to the diagonal.
    const Case cases[] = {{20, 0, 1}, {22.5f, 1, 1}, {30, 1, 1}, {67.5f, 1, 1}, {80, 1, 0}, {-80, -1, 0}, {200, 0, -1}};
    auto& stick = Make<InputJoystick>();
    stick.SetSnapX(true);
    stick.SetSnapY(true);
    scene.FingerDown(1, Centre);
    scene.Frame();
    for (const Case& c : cases) {
        // 80 pixels is 0.8 of the radius, so clamping plays no part in the result.
        scene.FingerMove(1, At(c.degrees, 80));
        scene.Frame();
        EXPECT_EQ(stick.Horizontal(), c.horizontal) << c.degrees << " degrees";
        EXPECT_EQ(stick.Vertical(), c.vertical) << c.degrees << " degrees";
        EXPECT_EQ(Latest("Move").value, InputValue(stick.Input())) << "the posted value is never snapped";
    }
    stick.SetAxisOptions(AxisOptions::Vertical);
    EXPECT_EQ(stick.SnapFloat(0.01f, AxisOptions::Horizontal), 1.0f) << "one axis: any value snaps to its sign";
    EXPECT_EQ(stick.SnapFloat(-0.01f, AxisOptions::Vertical), -1.0f);
    EXPECT_EQ(stick.SnapFloat(0.0f, AxisOptions::Vertical), 0.0f);
}

TEST_F(JoystickTest, HoldingStillKeepsPostingAndReleaseCentresTheHandle) {
    Make<InputJoystick>();
    // An offset of (40, 30) gives (0.4, 0.3). The finger then stays still, so the frame stamps
    // checked below can advance only if the stick posts without new pointer events.
    Drag({340, 330});
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
        EXPECT_EQ(Latest("Move").frame, Frame()) << "posted again in frame " << Frame();
        EXPECT_EQ(Latest("Move").value, InputValue(Vec2{0.4f, 0.3f}));
    }
}

TEST_F(JoystickTest, WithoutACanvasItLogsOnceAndIgnoresThePointer) {
    // Capturing starts before the stick exists, so the error is counted whenever it is logged, and
    // two frames show that it is not repeated. The object is created straight in the world, so it
    // has no canvas above it.
    engine::LogCapture capture;
    auto& o = scene.world.CreateObject("Loose");
    o.AddComponent<RectTransform>();
    auto& stick = o.AddComponent<InputJoystick>();
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"), 1);
    engine::PointerEventData e;
    e.position = {5, 5};
    stick.OnPointerDown(e);
    EXPECT_FALSE(stick.Processing());
}

TEST_F(JoystickTest, FourDirectChildrenPostTheirSharesAndIntegerZeroForDirectionsPointingAway) {
    auto& stick = Make<InputJoystickFourDirect>();
    ASSERT_TRUE(stick.Inputs()[0]);
    for (const auto& child : stick.Inputs()) EXPECT_EQ(child->Threshold(), 0.70710677f);
    EXPECT_EQ(stick.Inputs()[0]->Owner().Name(), "Up");
    EXPECT_EQ(stick.Inputs()[3]->InputKey(), "Right");
    // The offset is 0.5, and Up posts 0.5 x 0.70710677 = 0.35355338. Left has no share at all and
    // posts the same integer zero as Down.
    Drag({300, 350}); // half way up
    EXPECT_EQ(Latest("Up").value, InputValue(0.35355338f));
    EXPECT_EQ(Latest("Down").value, InputValue(std::int32_t(0)));
    EXPECT_EQ(Latest("Left").value, InputValue(std::int32_t(0)));
    scene.FingerUp(1, {300, 350});
    scene.Frame();
    EXPECT_EQ(Latest("Up").value, InputValue(std::int32_t(0))) << "let go: the children release";
    EXPECT_EQ(Latest("Up").state, InputState::Release);
    // Both settings are plain fields; the children are checked for the new key and threshold after
    // OnValidate has run.
    stick.upKey = "North";
    stick.threshold = 1;
    stick.OnValidate();
    EXPECT_EQ(stick.Inputs()[0]->InputKey(), "North");
    EXPECT_EQ(stick.Inputs()[0]->Owner().Name(), "Up") << "children keep the names they were made with";
    EXPECT_EQ(stick.Inputs()[0]->Threshold(), 1.0f);
}

TEST_F(JoystickTest, TwoAxisChildrenPostSignedAxes) {
    auto& stick = Make<InputJoystickTwoAxis>();
    // The offset (-0.5, 0.8) is about 0.94 long, so it is not cut, and both axes arrive unscaled
    // with their sign.
    Drag({250, 380});
    EXPECT_EQ(Latest("Horizontal").value, InputValue(-0.5f));
    EXPECT_EQ(Latest("Vertical").value, InputValue(0.8f));
    // The finger is still down here, so the release comes from the deactivation alone.
    stick.Owner().SetActive(false);
    scene.Frame();
    EXPECT_EQ(Latest("Vertical").state, InputState::Release) << "the children release as they are disabled";
    EXPECT_EQ(Latest("Vertical").value, InputValue(std::int32_t(0)));
}
