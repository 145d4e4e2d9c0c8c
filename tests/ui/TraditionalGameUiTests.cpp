/*
 * Checks how the match screen shows its ending panel and how it starts and ends matches through
 * the GameManager. Each test builds only the objects it needs in a world that the fixture has
 * already started. The match configuration and resources are shared beyond that world, so the
 * fixture restores them afterwards.
 */
#include "ui/TraditionalGameUi.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "match/GameManager.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct TraditionalGameUiTest : ::testing::Test {
    // Declared before the driver, which is built from it and destroyed first.
    engine::World world;
    engine::HeadlessDriver driver{world};
    TraditionalGameUiTest() { world.Start(); }
    ~TraditionalGameUiTest() override {
        GameManager::SetMatchConfig(MatchConfig::Default());
        engine::Resources::RestoreAll(); // the board's materials and meshes go with this test
    }
};

} // namespace

TEST_F(TraditionalGameUiTest, TheEndingPanelIsHiddenUntilShowEnding) {
    auto& screen = world.CreateObject("Screen");
    auto& panel = world.CreateObject("Ending", &screen);
    auto& ui = screen.AddComponent<TraditionalGameUi>(&panel);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(ui.EndingShown());
    ui.ShowEnding();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(ui.EndingShown());
}

TEST_F(TraditionalGameUiTest, RematchStartsAndReturnToMenuEndsThroughTheGameManager) {
    auto& anchor = world.CreateObject("Anchor");
    auto& manager = world.CreateObject("GameManager").AddComponent<GameManager>(GameManager::SceneRefs{nullptr, &anchor});
    auto& ui = world.CreateObject("Screen").AddComponent<TraditionalGameUi>();
    // Rematch takes no arguments, so the configuration has to be in place before it is called.
    GameManager::SetMatchConfig({MatchMode::Training, 2, 9});
    ui.Rematch();
    EXPECT_NE(manager.Board(), nullptr) << "the start sequence began";
    // The board exists as soon as Rematch returns, but the match itself appears only after some
    // frames.
    driver.Step(3);
    ASSERT_NE(manager.Match(), nullptr) << "no camera brain: nothing to wait for";
    ui.ReturnToMenu();
    EXPECT_EQ(manager.Match(), nullptr);
}
