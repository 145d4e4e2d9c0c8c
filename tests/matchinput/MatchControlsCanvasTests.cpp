/*
 * Drives the on-screen match controls with touches injected at fixed screen points and reads the
 * registry keys those touches post. The cases cover which control gets a finger when several could
 * take it: a button before the board pad, the pad where a button is hidden, and another screen's
 * button before the pad. A key's release is checked after a further frame, since posts take a
 * frame to be seen.
 */
#include "matchinput/MatchControlsCanvas.h"

#include "ControlsTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "matchinput/FreePlaceToggle.h"

using namespace matchinput_test;

namespace {
struct MatchControlsCanvasTest : ControlsScene {};
} // namespace

TEST_F(MatchControlsCanvasTest, EachButtonPostsItsKeyAndTheBoardPadPostsTheFingerUnderMouse) {
    struct Row {
        engine::Vec2 at;
        const char* key;
    };
    const Row rows[] = {{PlaceAt, "Left"}, {PassAt, "P"}, {FreePlaceAt, "CapsLock"}, {PauseAt, "Pause"}};
    // Fingers 1 to 4, one per row, so no row can reuse a touch that an earlier row left behind.
    std::int64_t finger = 1;
    for (const Row& r : rows) {
        const engine::Vec2 at = r.at;
        const std::int64_t f = finger++;
        Frame([&](engine::DeviceInput& in) { in.TouchDown(f, at); });
        EXPECT_TRUE(Down(r.key)) << r.key;
        EXPECT_FALSE(Pressed("Mouse")) << r.key << ": a button takes its finger from the pad";
        Frame([&](engine::DeviceInput& in) { in.TouchUp(f, at); });
        Frame();
        EXPECT_FALSE(Pressed(r.key)) << r.key;
    }
    Frame([](engine::DeviceInput& in) { in.TouchDown(9, BoardAt); });
    Frame();
    EXPECT_TRUE(Pressed("Mouse"));
    EXPECT_EQ(Value("Mouse"), BoardAt) << "screen pixels";
}

TEST_F(MatchControlsCanvasTest, TheRemoveButtonIsShownOnlyWhenAskedAndThenPostsRemove) {
    EXPECT_FALSE(controls->RemoveShown());
    Frame([](engine::DeviceInput& in) { in.TouchDown(1, RemoveAt); });
    Frame();
    EXPECT_FALSE(Pressed("Remove"));
    EXPECT_TRUE(Pressed("Mouse")) << "hidden: the spot belongs to the board pad";
    // The pad holds finger 1 until it lifts; the second half starts with a new finger on the spot
    // that the button now covers.
    Frame([](engine::DeviceInput& in) { in.TouchUp(1, RemoveAt); });

    controls->ShowRemove(true);
    EXPECT_TRUE(controls->RemoveShown());
    Frame([](engine::DeviceInput& in) { in.TouchDown(2, RemoveAt); });
    EXPECT_TRUE(Down("Remove"));
}

TEST_F(MatchControlsCanvasTest, ShowFalseHidesEveryControl) {
    controls->Show(false);
    EXPECT_FALSE(controls->Owner().ActiveInHierarchy());
}

TEST_F(MatchControlsCanvasTest, AScreenOfTheDefaultOrderTakesThePointerBeforeTheBoardPad) {
    auto& screenObject = world.CreateObject("Ending Screen");
    // No sort order is set here, so the canvas has the default one, and the controls must rank
    // below it for this button to win.
    auto& screen = screenObject.AddComponent<engine::Canvas>();
    engine::RectTransform& r = engine::RectTransform::CreateObject("Again", screen.Rect());
    r.Place({0, 0}, BoardAt, {200, 80});
    r.Owner().AddComponent<engine::UiImage>();
    auto& again = r.Owner().AddComponent<engine::Button>();
    int clicks = 0;
    again.OnClick.Add([&] { ++clicks; });
    Frame([](engine::DeviceInput& in) { in.TouchDown(1, BoardAt); });
    EXPECT_FALSE(Pressed("Mouse")) << "the screen's button, not the pad, took the finger";
    Frame([](engine::DeviceInput& in) { in.TouchUp(1, BoardAt); });
    EXPECT_EQ(clicks, 1);
}
