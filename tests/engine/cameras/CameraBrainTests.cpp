#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct BrainScene {
    World world;
    HeadlessDriver driver{world}; // 1/60 s frames
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
    VirtualCamera* menu = nullptr;
    VirtualCamera* match = nullptr;

    BrainScene() {
        auto& c = world.CreateObject("Camera");
        camera = &c.AddComponent<Camera>();
        brain = &c.AddComponent<CameraBrain>();
        menu = &View("Menu", {0, 0, 10}, 30);
        match = &View("Match", {0, -6, 8}, 50);
        match->priority = 20;
        match->SetEnabled(false);
    }

    VirtualCamera& View(const char* name, Vec3 at, float fov) {
        auto& o = world.CreateObject(name);
        o.transform.SetPosition(at);
        o.transform.SetRotation(Quat::LookRotation(Vec3() - at, {0, 0, 1}));
        auto& v = o.AddComponent<VirtualCamera>();
        v.fieldOfView = fov;
        return v;
    }
    Vec3 Position() const { return camera->Owner().transform.Position(); }
};

} // namespace

TEST(CameraBrain, TakesTheFirstViewWithoutABlend) {
    BrainScene s;
    s.driver.Step();
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.menu);
    EXPECT_FALSE(s.brain->IsBlending());
    EXPECT_EQ(s.Position(), Vec3(0, 0, 10));
    EXPECT_EQ(s.camera->fieldOfView, 30);
}

TEST(CameraBrain, BlendsToAHigherPriorityViewInAboutASecondEasingInAndOut) {
    BrainScene s;
    s.driver.Step();
    s.match->SetEnabled(true);
    EXPECT_TRUE(s.brain->IsBlending()) << "a newly live view counts before the brain has moved";
    s.driver.Step(); // the blend starts, at the old pose
    EXPECT_TRUE(s.brain->IsBlending());
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.match);
    EXPECT_EQ(s.Position(), Vec3(0, 0, 10));
    s.driver.Step(3);
    const float early = (s.Position() - Vec3(0, 0, 10)).Magnitude();
    s.driver.Step(27); // 0.5 s into the blend: half way, by symmetry of the ease
    const Vec3 half = s.Position();
    EXPECT_NEAR(half.y, -3.0f, 1e-3f);
    EXPECT_NEAR(half.z, 9.0f, 1e-3f);
    EXPECT_NEAR(s.camera->fieldOfView, 40.0f, 1e-3f);
    EXPECT_LT(early, 0.05f * 6.3f) << "slow at the start";
    s.driver.Step(29);
    EXPECT_TRUE(s.brain->IsBlending());
    s.driver.Step();
    EXPECT_FALSE(s.brain->IsBlending()) << "done after one second";
    EXPECT_EQ(s.Position(), Vec3(0, -6, 8));
    EXPECT_EQ(s.camera->fieldOfView, 50);
}

TEST(CameraBrain, DisablingTheViewBlendsBackAndFollowsAMovingTarget) {
    BrainScene s;
    s.match->SetEnabled(true);
    s.driver.Step(); // first view taken at once: match (the higher priority)
    EXPECT_EQ(s.Position(), Vec3(0, -6, 8));
    s.match->SetEnabled(false);
    s.driver.Step(20);
    EXPECT_TRUE(s.brain->IsBlending());
    s.menu->Owner().transform.SetPosition({1, 0, 10});
    s.driver.Step(45);
    EXPECT_FALSE(s.brain->IsBlending());
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.menu);
    EXPECT_EQ(s.Position(), Vec3(1, 0, 10));
}

TEST(CameraBrain, EaseIsSmoothstep) {
    EXPECT_EQ(CameraBrain::EaseInOut(0), 0);
    EXPECT_EQ(CameraBrain::EaseInOut(0.5f), 0.5f);
    EXPECT_EQ(CameraBrain::EaseInOut(1), 1);
    EXPECT_EQ(CameraBrain::EaseInOut(2), 1);
    EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(0.25f), 0.15625f);
}
