/*
 * Plays scripted mouse, key and touch input through whole frames and checks what then stands in
 * the input registry that the match reads. The on-screen controls post to the same registry, so
 * the tests also check which side took a press: a click on a control must not reach the board as a
 * placement. Device and bridge state carry over from one frame to the next, so the frames of a
 * test depend on their order, and an empty frame is a step in which held input stays held and
 * delayed releases arrive.
 */
#include "matchinput/DesktopInputBridge.h"

#include "ControlsTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

using engine::DeviceInput;
using engine::MouseButton;
using namespace matchinput_test;

namespace {

struct DesktopInputBridgeTest : ControlsScene {
    // Runs after the base constructor, so the world, its event system and the controls already
    // exist when the bridge is built.
    game::DesktopInputBridge* bridge = &game::DesktopInputBridge::Build(world);
};

} // namespace

TEST_F(DesktopInputBridgeTest, AHoveringMouseIsPostedUnderMouseWhileInTheWindow) {
    Frame([](DeviceInput& in) { in.MoveMouse(BoardAt); });
    EXPECT_TRUE(Pressed("Mouse"));
    EXPECT_EQ(Value("Mouse"), BoardAt);
    Frame();
    EXPECT_EQ(Value("Mouse"), BoardAt) << "a still mouse keeps posting";
    Frame([](DeviceInput& in) { in.SetMousePresent(false); });
    // Leaving the window does not release the key: it stays pressed with the value (0, 0). Over a
    // control, in the next test, the key is released instead.
    EXPECT_TRUE(Pressed("Mouse"));
    EXPECT_EQ(Value("Mouse"), engine::Vec2{}) << "out of the window: no pointer";
    EXPECT_EQ(&game::DesktopInputBridge::Build(world), bridge) << "one bridge per world";
}

TEST_F(DesktopInputBridgeTest, TheLeftButtonPostsLeftAQuickClickIsSeenAndOverAControlItIsNot) {
    // Both events fall into one frame, so the button is already up when the frame ends. The press
    // must still be posted, and its release has to wait for the next frame.
    Frame([](DeviceInput& in) {
        in.MoveMouse(BoardAt);
        in.PressMouseButton(MouseButton::Left);
        in.ReleaseMouseButton(MouseButton::Left);
    });
    EXPECT_TRUE(Down("Left")) << "pressed and let go within one frame";
    Frame();
    EXPECT_FALSE(Pressed("Left")) << "the release follows a frame later";

    Frame([](DeviceInput& in) { in.MoveMouse(PauseAt); });
    EXPECT_FALSE(Pressed("Mouse")) << "over a control: one release, the cursor stays where it was";
    Frame([](DeviceInput& in) { in.PressMouseButton(MouseButton::Left); });
    EXPECT_TRUE(Down("Pause")) << "the on-screen button took the click";
    EXPECT_FALSE(Pressed("Left")) << "and the bridge did not post it as a placement";
    // The button is still down from the press on Pause, so dragging it onto the board must not
    // turn into a placement there.
    Frame([](DeviceInput& in) { in.MoveMouse(BoardAt); });
    EXPECT_FALSE(Pressed("Mouse")) << "a press that began on a control keeps the mouse while held";
    Frame([](DeviceInput& in) { in.ReleaseMouseButton(MouseButton::Left); });
    EXPECT_FALSE(Pressed("Left"));
    // The release frame itself still belongs to the control's press; the pointer is checked one
    // frame later.
    Frame();
    EXPECT_TRUE(Pressed("Mouse")) << "released over the board: the mouse is the pointer again";
}

TEST_F(DesktopInputBridgeTest, KeysPostTheirRegistryKeys) {
    struct Row {
        engine::KeyCode code;
        const char* key;
    };
    // Escape shares the registry key "Pause" with the on-screen button, so the match reads one key
    // for both.
    for (const Row& r : {Row{engine::KeyCode::P, "P"}, Row{engine::KeyCode::CapsLock, "CapsLock"},
                         Row{engine::KeyCode::Escape, "Pause"}}) {
        Frame([&](DeviceInput& in) { in.PressKey(r.code); });
        EXPECT_TRUE(Down(r.key)) << r.key;
        Frame();
        EXPECT_TRUE(Pressed(r.key)) << r.key << " held";
        Frame([&](DeviceInput& in) { in.ReleaseKey(r.code); });
        EXPECT_FALSE(Pressed(r.key)) << r.key;
    }
}

TEST_F(DesktopInputBridgeTest, ATouchSilencesTheMouseUntilTheMouseMovesAgain) {
    Frame([](DeviceInput& in) { in.MoveMouse({300, 300}); });
    EXPECT_EQ(Value("Mouse"), engine::Vec2(300, 300));
    // The mouse still rests at (300, 300) and the finger is at (500, 360), so the value tells
    // which device posted it.
    Frame([](DeviceInput& in) { in.TouchDown(1, BoardAt); });
    Frame();
    EXPECT_EQ(Value("Mouse"), BoardAt) << "the pad's finger, not the mouse";
    Frame([](DeviceInput& in) { in.TouchUp(1, BoardAt); });
    Frame();
    Frame();
    EXPECT_FALSE(Pressed("Mouse")) << "the finger lifted and the still mouse stays silent";
    EXPECT_FALSE(bridge->MouseActive());
    Frame([](DeviceInput& in) { in.MoveMouse({320, 300}); });
    EXPECT_EQ(Value("Mouse"), engine::Vec2(320, 300)) << "the mouse moved: it is the pointer again";
}

TEST_F(DesktopInputBridgeTest, AQuickClickThatClosesTheMenuUnderItIsNotAPlacement) {
    auto& menuObject = world.CreateObject("Pause Menu");
    auto& menu = menuObject.AddComponent<engine::Canvas>();
    menu.SetSortingOrder(20);
    engine::RectTransform& r = engine::RectTransform::CreateObject("Resume", menu.Rect());
    r.Place({0, 0}, BoardAt, {200, 60});
    r.Owner().AddComponent<engine::UiImage>();
    auto& resume = r.Owner().AddComponent<engine::Button>();
    // The menu disappears while the click is being handled. A look at what lies under the pointer
    // after that would find only the board, so the press has to be judged by where it began.
    resume.OnClick.Add([&menuObject] { menuObject.SetActive(false); });
    Frame([](DeviceInput& in) { in.MoveMouse(BoardAt); });
    EXPECT_FALSE(Pressed("Mouse")) << "over the menu";
    Frame([](DeviceInput& in) {
        in.PressMouseButton(MouseButton::Left);
        in.ReleaseMouseButton(MouseButton::Left);
    });
    EXPECT_FALSE(menuObject.ActiveSelf()) << "the click closed the menu";
    EXPECT_FALSE(Pressed("Left")) << "and did not go on to place a stone where the menu was";
    // The mouse has not moved since. This click shows that the swallowed one leaves nothing behind
    // that would block the next.
    Frame([](DeviceInput& in) {
        in.PressMouseButton(MouseButton::Left);
        in.ReleaseMouseButton(MouseButton::Left);
    });
    EXPECT_TRUE(Down("Left")) << "the next click is on the board";
}
