/*
 * Checks how ViewFit moves a view back on narrow screens, first as plain arithmetic and then on an
 * object in a running world. The second test changes the shared screen size, steps the world and
 * reads the new position, so each resize needs a step before its check.
 */
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "ui/ViewFit.h"

#include <gtest/gtest.h>

using game::ViewFit;

// The subject takes 0.6 of the width at 16:9 and may take up to 0.9. At 4:3 it takes 0.6 * 1.778 /
// 1.333 = 0.8, so nothing moves. At 9:16 it would take about 1.9 widths, and 1.9 / 0.9 gives a
// scale of about 2.1.
TEST(ViewFit, TheViewBacksAwayOnlyOnceTheSubjectWouldOverfillTheWidth) {
    const float wide = 16.0f / 9.0f;
    EXPECT_FLOAT_EQ(ViewFit::DistanceScale(wide, wide, 0.6f, 0.9f), 1.0f);
    EXPECT_FLOAT_EQ(ViewFit::DistanceScale(wide, 2.4f, 0.6f, 0.9f), 1.0f) << "wider screens keep the pose";
    EXPECT_FLOAT_EQ(ViewFit::DistanceScale(wide, 4.0f / 3.0f, 0.6f, 0.9f), 1.0f) << "0.8 of the width still fits";
    EXPECT_FLOAT_EQ(ViewFit::DistanceScale(wide, 720.0f / 1280.0f, 0.6f, 0.9f), 0.6f * wide * wide / 0.9f);
    EXPECT_FLOAT_EQ(ViewFit::DistanceScale(wide, 0.0f, 0.6f, 0.9f), 1.0f) << "no screen yet";
}

TEST(ViewFit, FollowsTheScreenFrameByFrame) {
    const engine::Vec2 screenBefore = engine::DeviceInput::Current().ScreenSize();
    engine::DeviceInput::Current().SetScreenSize({1280, 720});
    engine::World world;
    world.Start();
    auto& view = world.CreateObject("View");
    view.transform.SetPosition({0, -1, 2});
    // With both fractions at 1 there is no slack, so any narrowing moves the view. At 640 x 720
    // the aspect halves, and the offset from the origin doubles from (0, -1, 2) to (0, -2, 4).
    auto& fit = view.AddComponent<ViewFit>(engine::Vec3{0, 0, 0}, 16.0f / 9.0f, 1.0f, 1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(view.transform.Position().z, 2.0f);
    engine::DeviceInput::Current().SetScreenSize({640, 720});
    world.Step();
    EXPECT_FLOAT_EQ(view.transform.Position().y, -2.0f) << "half as wide: twice as far";
    EXPECT_FLOAT_EQ(view.transform.Position().z, 4.0f);
    engine::DeviceInput::Current().SetScreenSize({1280, 720});
    world.Step();
    EXPECT_FLOAT_EQ(view.transform.Position().z, 2.0f) << "back to the designed pose";
    EXPECT_FLOAT_EQ(fit.DesignPosition().z, 2.0f);
    fit.narrowShift = {1, 0, 0};
    engine::DeviceInput::Current().SetScreenSize({720, 1280});
    world.Step();
    EXPECT_FLOAT_EQ(view.transform.Position().x, 1.0f) << "upright 9:16: the whole shift";
    // The tests after this one in the same process (all of them, on the web) see the screen as it was.
    engine::DeviceInput::Current().Reset();
    engine::DeviceInput::Current().SetScreenSize(screenBefore);
}
