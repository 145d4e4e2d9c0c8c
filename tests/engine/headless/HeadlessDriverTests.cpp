/*
 * Checks that HeadlessDriver runs injected actions at their stage of the frame, whatever order
 * they were injected in, and that key codes give their names.
 */
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(HeadlessDriver, InjectedActionsRunOnceAtTheirStageInFrameOrder) {
    World world;
    HeadlessDriver driver(world);
    std::string order;
    struct Probe : Component {
        std::string* order = nullptr;
        void Update() override { *order += "U"; }
        void LateUpdate() override { *order += "L"; }
    };
    world.CreateObject("p").AddComponent<Probe>().order = &order;
    driver.Inject(FrameStage::Render, [&] { order += "r"; });
    driver.Inject(FrameStage::AfterUpdate, [&] { order += "a"; });
    driver.Inject(FrameStage::Layout, [&] { order += "l"; });
    driver.InjectInput([&] { order += "i"; });
    driver.Inject(FrameStage::BeforeUpdate, [&] { order += "b"; });
    driver.Inject(FrameStage::AfterEndOfFrame, [&] { order += "e"; });
    driver.Step(2);
    // The first frame is input, before update, U, after update, L, layout, render and end of
    // frame, which spells ibUaLlre. The second frame adds only UL, since an injected action is
    // dropped once it has run.
    EXPECT_EQ(order, "ibUaLlreUL");
}

TEST(KeyCode, NamesAreTheKeysOfTheRegistry) {
    EXPECT_EQ(KeyCodeName(KeyCode::CapsLock), "CapsLock");
    EXPECT_EQ(KeyCodeName(KeyCode::P), "P");
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha1), "Alpha1");
    EXPECT_EQ(KeyCodeName(KeyCode::Mouse1), "Mouse1");
}
