/*
 * Checks how DeviceInput turns press, move, touch and scroll calls into the state of one frame.
 * Calls take effect at once, and BeginFrame then clears edges and deltas but keeps what is still
 * held, so it belongs before the new frame's events.
 */
#include "engine/platform/DeviceInput.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DeviceInput, EdgesLastOneFrameAndAPressReleasedInOneFrameGivesBoth) {
    DeviceInput in;
    in.PressMouseButton(MouseButton::Right);
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
    in.PressMouseButton(MouseButton::Right); // repeated press while held: no new edge
    EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Right));
    in.ReleaseMouseButton(MouseButton::Right);
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Right));

    in.BeginFrame();
    in.PressKey(KeyCode::P);
    in.ReleaseKey(KeyCode::P);
    // Down and up are kept apart from the held state, so a tap shorter than a frame is still seen
    // by code that looks once per frame.
    EXPECT_TRUE(in.GetKeyDown(KeyCode::P));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::P));
    EXPECT_FALSE(in.GetKey(KeyCode::P));
}

TEST(DeviceInput, FingersBeginMoveStayAndEndWithDeltas) {
    DeviceInput in;
    in.TouchDown(7, {10, 10});
    in.TouchDown(9, {50, 50});
    ASSERT_EQ(in.Touches().size(), 2u);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    in.BeginFrame();
    in.TouchMove(7, {13, 14});
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.Touches()[0].delta, (Vec2{3, 4}));
    // Began lasts one frame: finger 9 has had no event since BeginFrame, so it now rests.
    EXPECT_EQ(in.Touches()[1].phase, TouchPhase::Stationary);
    in.TouchUp(9, {50, 50});
    EXPECT_EQ(in.Touches()[1].phase, TouchPhase::Ended);
    in.BeginFrame();
    ASSERT_EQ(in.Touches().size(), 1u) << "an ended finger is gone the frame after";
    EXPECT_EQ(in.Touches()[0].fingerId, 7);
    in.TouchMove(42, {1, 1}); // unknown finger: ignored
    EXPECT_EQ(in.Touches().size(), 1u);
}

TEST(DeviceInput, MouseDeltaAccumulatesWithinAFrame) {
    DeviceInput in;
    // This places the pointer at a known spot; BeginFrame then drops whatever delta the jump made.
    in.MoveMouse({100, 100});
    in.BeginFrame();
    in.MoveMouse({110, 100});
    in.MoveMouse({115, 90});
    // The two moves add up: 10 + 5 = 15 across and 0 - 10 = -10 along y.
    EXPECT_EQ(in.MouseDelta(), (Vec2{15, -10}));
    in.Scroll({0, 1});
    in.Scroll({0, 2});
    EXPECT_EQ(in.ScrollDelta(), (Vec2{0, 3}));
    in.BeginFrame();
    EXPECT_EQ(in.MouseDelta(), (Vec2{}));
    EXPECT_EQ(in.ScrollDelta(), (Vec2{}));
}
