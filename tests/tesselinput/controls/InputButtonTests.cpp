/*
 * Checks how an on-screen button turns pointer events into posts under its key. The button posts
 * from its own update, and game code sees the post in the frame after, so a query follows its
 * input by one frame. It keeps to the pointer that pressed it and ignores the lifting of others.
 * Disabling it while held also ends the press, and clicks or submits can press it from code.
 */
#include "ControlTestScene.h"

#include "tesselinput/InputButton.h"
#include "tesselinput/RootMark.h"

using namespace TesselInput;
using engine::Vec2;
using testing_controls::ControlTest;

struct InputButtonTest : ControlTest {
    InputButton* button = nullptr;
    InputButtonTest() {
        button = &scene.Rect("Fire", {100, 100}, {80, 80}).Owner().AddComponent<InputButton>();
        button->SetInputKey("Fire");
    }
};

TEST_F(InputButtonTest, PressIsPostedAtItsNextUpdateAndReadDuringTheFrameAfter) {
    scene.FingerDown(7, {100, 100});
    scene.Frame(); // frame 1: down, then the button's early update posts the press
    bool down = false, held = false;
    scene.Frame([&] { down = InputCtrl::GetButtonDown("Fire"); held = InputCtrl::IsPressed("Fire"); });
    EXPECT_TRUE(down);
    EXPECT_TRUE(held);
    scene.Frame([&] { down = InputCtrl::GetButtonDown("Fire"); held = InputCtrl::IsPressed("Fire"); });
    EXPECT_FALSE(down) << "posted once per press";
    EXPECT_TRUE(held);
    // The record still dates from frame 1, so a hold is read from its state and not from repeated
    // posts.
    EXPECT_EQ(Latest("Fire").frame, 1);
}

TEST_F(InputButtonTest, ASecondFingerLiftingDoesNotReleaseIt) {
    scene.Rect("Elsewhere", {600, 100}, {80, 80});
    scene.FingerDown(1, {100, 100});
    scene.FingerDown(2, {600, 100});
    scene.Frame();
    // Finger 2 went down elsewhere and only slides over the button, so it never becomes the
    // holder.
    scene.FingerMove(2, {100, 100});
    scene.Frame();
    scene.FingerUp(2, {100, 100}); // lifts over the button it never pressed
    scene.Frame();
    engine::PointerEventData other;
    other.pointerId = 5;
    // Calling the handler directly bypasses the event system, so the button's own comparison of
    // pointers is what gets tested.
    button->OnPointerUp(other); // and an up of another pointer straight to the button
    scene.Frame();
    EXPECT_EQ(Latest("Fire").state, InputState::Input);
    // The holder is still the pointer of finger 1; its id is 0, not the finger number used in the
    // script.
    EXPECT_EQ(button->PtrId(), 0);
    bool held = false, released = true;
    scene.FingerUp(1, {100, 100});
    scene.Frame([&] { held = InputCtrl::IsPressed("Fire"); });
    EXPECT_TRUE(held) << "still held during the frame the holding finger lifts";
    scene.Frame([&] { released = InputCtrl::WasReleasedThisFrame("Fire"); held = InputCtrl::IsPressed("Fire"); });
    EXPECT_TRUE(released);
    EXPECT_FALSE(held);
}

TEST_F(InputButtonTest, DisablingAHeldButtonReleasesItAndAnIdleOnePostsNothing) {
    button->SetEnabled(false);
    scene.Frame();
    EXPECT_FALSE(HasPost("Fire")) << "idle: nothing to release";
    button->SetEnabled(true);
    scene.FingerDown(1, {100, 100});
    scene.Frame();
    // The finger is still down and no up event arrives, so the release has to come from the
    // disabling itself.
    button->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(Latest("Fire").state, InputState::Release);
    EXPECT_EQ(Latest("Fire").value, InputValue(false));
}

TEST_F(InputButtonTest, NotInteractablePostsNothing) {
    button->SetInteractable(false);
    scene.FingerDown(1, {100, 100});
    scene.Frame();
    scene.FingerUp(1, {100, 100});
    scene.Frame();
    EXPECT_FALSE(HasPost("Fire"));
}

TEST_F(InputButtonTest, ClickAndSubmitPressFromCodeOnlyWithThePrimaryButton) {
    engine::PointerEventData right;
    right.button = engine::MouseButton::Right;
    button->OnPointerClick(right);
    scene.Frame();
    EXPECT_FALSE(HasPost("Fire"));
    // A submit carries no pointer data, so there is no mouse button to check and it counts as a
    // press.
    button->OnSubmit();
    scene.Frame();
    EXPECT_EQ(Latest("Fire").value, InputValue(true));
}

TEST_F(InputButtonTest, TextFormAndRoot) {
    EXPECT_EQ(button->ToString(), button->LogName() + ", InputKey: Fire");
    EXPECT_EQ(&button->Root(), &button->Owner()) << "no mark: its own object";
    // Root() has already answered once without a mark; finding this one shows that the first
    // answer was not kept.
    scene.canvas->Owner().AddComponent<RootMark>();
    scene.canvas->Owner().SetActive(false);
    EXPECT_EQ(&button->Root(), &scene.canvas->Owner()) << "the nearest mark above, inactive or not";
}
