/*
 * Exercises the on-screen axes from finger to query: fingers hold buttons, an axis combines the
 * values of the held ones into a post under its key, and game code reads that key. A post made in
 * one frame is read by game code in the next, so tests that query run one frame to post and
 * another with a callback to read. Other tests look straight at the latest post in the registry,
 * for which one frame is enough. The two direction components take a stick vector through
 * UpdateValue and need no fingers.
 */
#include "ControlTestScene.h"

#include "tesselinput/AxisInput.h"
#include "tesselinput/DirectInput.h"
#include "tesselinput/InputOneAxis.h"
#include "tesselinput/InputTwoAxis.h"

#include <cstdint>

using namespace TesselInput;
using engine::Vec2;
using testing_controls::ControlTest;

struct AxisTest : ControlTest {
    ButtonInput& Button(const std::string& name, Vec2 at) { return scene.Rect(name, at, {80, 80}).Owner().AddComponent<ButtonInput>(); }
    // Made on an inactive object so that the buttons are there when it wakes, as a scene would have them.
    template <typename Axis, typename Entries>
    Axis& MakeAxis(Entries entries) {
        auto& o = scene.world.CreateObject("Axis");
        o.SetActive(false);
        auto& axis = o.template AddComponent<Axis>(std::move(entries));
        o.SetActive(true);
        return axis;
    }
};

TEST_F(AxisTest, TwoAxisWithUpAndRightHeldPostsTheUnitDiagonal) {
    auto& up = Button("Up", {100, 100});
    auto& right = Button("Right", {300, 100});
    // No key is set on this axis, so it posts under its default, "Move".
    MakeAxis<InputTwoAxis>(std::vector<InputTwoAxis::Entry>{{&up, {0, 1}}, {&right, {1, 0}}});
    scene.Frame();
    EXPECT_FALSE(HasPost("Move")) << "nothing held: nothing posted, the key is not pressed";
    scene.FingerDown(1, {100, 100});
    scene.FingerDown(2, {300, 100});
    scene.Frame();
    Vec2 read;
    bool pressed = false;
    scene.Frame([&] {
        read = InputCtrl::GetAxis2D("Move");
        pressed = InputCtrl::IsPressed("Move");
    });
    // The held entries add up to (1, 1), whose length is about 1.41421; dividing by it gives
    // 0.70710677 for each part, so a diagonal is no stronger than a single direction.
    EXPECT_EQ(read, (Vec2{0.70710677f, 0.70710677f}));
    EXPECT_TRUE(pressed);
    scene.FingerUp(1, {100, 100});
    scene.FingerUp(2, {300, 100});
    scene.Frame();
    scene.Frame([&] {
        read = InputCtrl::GetAxis2D("Move");
        pressed = InputCtrl::IsPressed("Move");
    });
    // Letting go has to post a zero along with the release, or the last diagonal would still be
    // read here.
    EXPECT_EQ(read, (Vec2{0, 0}));
    EXPECT_FALSE(pressed) << "let go: the key must not stay pressed";
    EXPECT_EQ(Latest("Move").state, InputState::Release);
}

TEST_F(AxisTest, AHoldReadsAsOnePressAndOneRelease) {
    auto& minus = Button("Minus", {100, 100});
    auto& plus = Button("Plus", {300, 100});
    MakeAxis<InputOneAxis>(std::vector<InputOneAxis::Entry>{{&minus, -1}, {&plus, 1}}).SetInputKey("Zoom");
    int downs = 0, ups = 0, pressedFrames = 0;
    bool was = false;
    const auto frame = [&] {
        scene.Frame([&] {
            const bool now = InputCtrl::IsPressed("Zoom");
            // Counts a press only where the key goes from not pressed to pressed, so a hold that
            // flickered between frames would count more than once.
            downs += now && !was;
            ups += InputCtrl::WasReleasedThisFrame("Zoom");
            pressedFrames += now;
            was = now;
        });
    };
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(downs + ups + pressedFrames, 0) << "untouched";
    scene.FingerDown(1, {300, 100});
    // Four frames leave room for the one-frame delay between posting and reading, and for several
    // held frames after it.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    scene.FingerUp(1, {300, 100});
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(InputCtrl::IsPressed("Zoom"));
}

TEST_F(AxisTest, OneAxisSumsTheHeldButtonsUnclamped) {
    struct Case {
        const char* key;
        float a, b, sum;
    };
    // 1 and -1 cancel to 0, which is still posted; 1 and 1 give 2, since a single axis is not
    // limited to 1.
    const Case cases[] = {{"Opposite", 1, -1, 0}, {"Same", 1, 1, 2}};
    float x = 100;
    for (const Case& c : cases) {
        auto& a = Button(std::string(c.key) + "A", {x, 100});
        auto& b = Button(std::string(c.key) + "B", {x + 100, 100});
        auto& axis = MakeAxis<InputOneAxis>(std::vector<InputOneAxis::Entry>{{&a, c.a}, {&b, c.b}});
        axis.SetInputKey(c.key);
        // The x position doubles as the finger number, which keeps the four fingers distinct: 100
        // and 200 for the first pair, 400 and 500 for the second.
        scene.FingerDown(std::int64_t(x), {x, 100});
        scene.FingerDown(std::int64_t(x) + 100, {x + 100, 100});
        x += 300;
    }
    scene.Frame();
    for (const Case& c : cases) EXPECT_EQ(Latest(c.key).value, InputValue(c.sum)) << c.key;
}

TEST_F(AxisTest, DisablingAnAxisPostsAReleaseEveryTime) {
    // With no entries nothing can be held, so the release below can come only from disabling the
    // axis.
    auto& axis = MakeAxis<InputOneAxis>(std::vector<InputOneAxis::Entry>{});
    scene.Frame();
    axis.SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(Latest("Move").state, InputState::Release);
    EXPECT_EQ(Latest("Move").value, InputValue(0.0f));
}

TEST_F(AxisTest, DirectInputPostsItsPositiveShareOrTheIntegerZero) {
    auto& input = scene.world.CreateObject("Up").AddComponent<DirectInput>();
    input.SetInputKey("Up");
    input.SetDirect({0, 1});
    input.SetThreshold(0.70710677f);
    input.UpdateValue({0, 0.5f});
    scene.Frame();
    // The stick's share along (0, 1) is 0.5, and the threshold scales it: 0.5 * 0.70710677 =
    // 0.35355338.
    EXPECT_EQ(Latest("Up").value, InputValue(0.35355338f));
    input.UpdateValue({0, -0.5f});
    scene.Frame();
    EXPECT_EQ(Latest("Up").value, InputValue(std::int32_t(0))) << "pointing away: an integer, not a negative float";
    // Pointing away is not a release; the component goes on posting as input until it is
    // deactivated.
    EXPECT_EQ(Latest("Up").state, InputState::Input);
    input.Owner().SetActive(false);
    scene.Frame();
    EXPECT_EQ(Latest("Up").state, InputState::Release);
    EXPECT_EQ(Latest("Up").value, InputValue(std::int32_t(0)));
    input.UpdateValue({0, 1});
    scene.Frame();
    // The latest post is still the release from one frame ago, so the last UpdateValue added
    // nothing.
    EXPECT_EQ(Latest("Up").frame, Frame() - 1) << "an inactive direction ignores the stick";
}

TEST_F(AxisTest, AxisInputPostsTheSignedProjection) {
    auto& input = scene.world.CreateObject("Horizontal").AddComponent<AxisInput>();
    input.SetInputKey("Horizontal");
    input.SetPositiveAxis({1, 0});
    input.SetThreshold(1);
    input.UpdateValue({-0.3f, 0.9f});
    scene.Frame();
    // Along (1, 0) only x counts: -0.3 * 1 + 0.9 * 0 = -0.3. The sign is kept, where DirectInput
    // would post 0.
    EXPECT_EQ(Latest("Horizontal").value, InputValue(-0.3f));
}

TEST_F(AxisTest, DirectionsAreStoredNormalised) {
    auto& direct = scene.world.CreateObject("D").AddComponent<DirectInput>();
    auto& axis = scene.world.CreateObject("A").AddComponent<AxisInput>();
    direct.SetDirect({3, 4});
    axis.SetPositiveAxis({3, 4});
    // (3, 4) has length 5, so it is stored as (3/5, 4/5).
    EXPECT_EQ(direct.Direct(), (Vec2{0.6f, 0.8f}));
    EXPECT_EQ(axis.PositiveAxis(), (Vec2{0.6f, 0.8f}));
    // A zero vector has no length to divide by; it has to stay zero instead of turning into NaN.
    direct.SetDirect({0, 0});
    EXPECT_EQ(direct.Direct(), (Vec2{0, 0}));
}
