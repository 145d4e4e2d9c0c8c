/*
 * Checks how the main menu opens and closes its secondary panel, by looking at which objects are
 * active. The tree is a panel holding a container with two children, Setup and Rules, plus one
 * object outside it. Opening shows the panel and leaves active only the container's direct child
 * that was asked for. A target that is not below or equal to the container is ignored.
 */
#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

namespace {

struct Menus : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* container = nullptr;
    engine::SceneObject* setup = nullptr;
    engine::SceneObject* rules = nullptr;
    engine::SceneObject* outside = nullptr;
    game::MainMenu* menu = nullptr;
    Menus() {
        world.Start();
        panel = &world.CreateObject("Secondary");
        container = &world.CreateObject("Container", panel);
        setup = &world.CreateObject("Setup", container);
        rules = &world.CreateObject("Rules", container);
        outside = &world.CreateObject("Elsewhere");
        menu = &world.CreateObject("Main Menu").AddComponent<game::MainMenu>();
        // The references are set before the first frame, since the menu closes the panel when it
        // first runs.
        menu->secondaryMenu = panel;
        menu->secondaryMenuContainer = container;
        driver.Step();
    }
};

} // namespace

TEST_F(Menus, ThePanelIsClosedWhenTheMenuFirstRuns) { EXPECT_FALSE(panel->ActiveSelf()); }

TEST_F(Menus, OpeningAChildShowsOnlyItAndThePanel) {
    menu->OpenSecondaryMenu(rules);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(rules->ActiveSelf());
    EXPECT_FALSE(setup->ActiveSelf());
    menu->OpenSecondaryMenu(setup);
    EXPECT_TRUE(setup->ActiveSelf());
    EXPECT_FALSE(rules->ActiveSelf());
    menu->CloseSecondaryMenu();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(Menus, AGrandchildHidesEveryChildAndStillOpensThePanel) {
    // Only direct children are compared with the target, so Setup is hidden even though it holds
    // the object asked for.
    engine::SceneObject& deep = world.CreateObject("Deep", setup);
    menu->OpenSecondaryMenu(&deep);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(setup->ActiveSelf());
    EXPECT_FALSE(rules->ActiveSelf());
}

TEST_F(Menus, AnObjectOutsideTheContainerOrNoneChangesNothing) {
    // Leaves the panel closed with Rules still active, so either a reopened panel or a changed
    // child would show up below.
    menu->OpenSecondaryMenu(rules);
    menu->CloseSecondaryMenu();
    menu->OpenSecondaryMenu(outside);
    menu->OpenSecondaryMenu(nullptr);
    menu->OpenSecondaryMenu(panel); // the panel holds the container but is above it
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(rules->ActiveSelf());
    EXPECT_FALSE(setup->ActiveSelf());
}

TEST_F(Menus, TheContainerItselfHidesEveryChild) {
    menu->OpenSecondaryMenu(container);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(setup->ActiveSelf());
    EXPECT_FALSE(rules->ActiveSelf());
}
