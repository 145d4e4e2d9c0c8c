/*
 * Drives the game manager frame by frame through the game scene and checks the order in which a
 * match appears and goes. StartMatch checks the configuration and makes the board inside the call,
 * while the match itself comes in a later frame, once the camera brain has stopped blending. The
 * configuration is static and is read again at that later point, so a test can change it in
 * between. Calls and frames must keep their order here: what holds straight after a call differs
 * from what holds after driver.Step.
 */
#include "match/GameManager.h"

#include "MatchTestSupport.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "match/AudioManager.h"
#include "match/TraditionalMatch.h"
#include "match/TrainingMatch.h"
#include "matchinput/MatchControlsCanvas.h"
#include "ui/TraditionalGameUi.h"

#include <gtest/gtest.h>

using namespace game;
using match_testing::MatchTest;

namespace {

// Reads the manager's two visible switches, the controls canvas and the match camera. Both are off
// in the menu; during a start the camera goes on first and the controls follow with the match.
class GameManagerTest : public MatchTest {
protected:
    bool ControlsShown() const { return Manager().InputCanvas()->ActiveSelf(); }
    bool MatchViewOn() const { return Manager().MatchVCam()->Enabled(); }
};

} // namespace

TEST_F(GameManagerTest, TheGameBeginsInTheMenuViewWithASoundPlayer) {
    EXPECT_EQ(Manager().Match(), nullptr);
    EXPECT_EQ(Manager().Board(), nullptr);
    EXPECT_FALSE(MatchViewOn());
    EXPECT_FALSE(ControlsShown());
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->Owner().Name(), "AudioManager");
    ASSERT_NE(Manager().Camera(), nullptr);
    EXPECT_NE(Manager().Brain(), nullptr);
    EXPECT_EQ(GameManager::MatchConfig(), MatchConfig::Default());
}

TEST_F(GameManagerTest, BadConfigurationsThrowTheirErrorsAndChangeNothing) {
    GameManager::SetMatchConfig({MatchMode::Undefined, 2, 9});
    // EXPECT_THROW would check only the type, so the message is compared in the catch. FAIL covers
    // a StartMatch that returns.
    try {
        Manager().StartMatch();
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Cannot start match, match mode is undefined.");
    }
    GameManager::SetMatchConfig(MatchConfig::Default()); // training with 0 players
    EXPECT_THROW(Manager().StartMatch(), engine::NotImplementedError);
    // 1 and 5 lie just outside the supported 2 to 4 players.
    for (int players : {1, 5}) {
        GameManager::SetMatchConfig({MatchMode::Traditional, players, 9});
        EXPECT_THROW(Manager().StartMatch(), engine::NotImplementedError) << players;
    }
    // A start that had been set going despite the error would have three frames to show itself.
    driver.Step(3);
    EXPECT_EQ(Manager().Board(), nullptr) << "no board was made";
    EXPECT_EQ(Board::Current(), nullptr);
    EXPECT_FALSE(MatchViewOn());
    EXPECT_FALSE(Manager().Starting());
}

TEST_F(GameManagerTest, TheBoardComesAtOnceAndTheMatchOnlyAfterTheCameraHasSettled) {
    GameManager::SetMatchConfig({MatchMode::Traditional, 3, 13});
    Manager().StartMatch();
    ASSERT_NE(Manager().Board(), nullptr) << "inside the call";
    EXPECT_EQ(Manager().Board()->Owner().Parent(), Manager().MatchAnchor());
    const BoardStatePtr s = Manager().Board()->State();
    EXPECT_EQ(s->PlayerCount(), 3);
    EXPECT_EQ(s->Size(), 13.0f);
    EXPECT_EQ(Manager().Board()->PlayerColors(),
              (std::vector<engine::Rgba>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_TRUE(MatchViewOn());
    EXPECT_EQ(Manager().Match(), nullptr);

    int blendingFrames = 0;
    for (int i = 0; i < 600 && !Manager().Match(); ++i) {
        driver.Step();
        // Match is asked again after the step, so the frame in which it arrives is left out: there
        // the controls are already on. IsBlending adds 1 for each counted frame spent blending.
        if (!Manager().Match()) {
            EXPECT_FALSE(ControlsShown()) << "frame " << i;
            blendingFrames += Manager().Brain()->IsBlending();
        }
    }
    EXPECT_GT(blendingFrames, 10) << "the match waited for the blend";
    EXPECT_FALSE(Manager().Brain()->IsBlending());
    auto* m = dynamic_cast<TraditionalMatch*>(Manager().Match());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(&m->Owner(), Manager().MatchAnchor());
    EXPECT_EQ(m->PlayerCount(), 3);
    EXPECT_EQ(m->PlayerInfos()[1].name, "绿方");
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(Manager().InputCanvas()->GetComponent<MatchControlsCanvas>()->RemoveShown());
}

TEST_F(GameManagerTest, ARematchKeepsTheOldMatchUntilTheCameraHasSettled) {
    auto& first = StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    // The Ref turns false once the match is destroyed, which a raw pointer could not tell.
    engine::Ref<Match> previous = &first;
    game::Board* previousBoard = Manager().Board();
    // The camera looks elsewhere, so the rematch has to blend back to the board.
    Manager().MatchVCam()->SetEnabled(false);
    // Eighty frames let the camera leave the board; without them there would be little or nothing
    // to blend back from.
    driver.Step(80);

    GameManager::SetMatchConfig({MatchMode::Traditional, 2, 9});
    Manager().StartMatch();
    EXPECT_NE(Manager().Board(), previousBoard) << "a new board at once";
    int frames = 0;
    // Runs until the manager reports another match. Each pass first asserts that the old one is
    // alive; 600 frames bound the wait if no replacement comes.
    while (Manager().Match() == previous.Get() && frames < 600) {
        ASSERT_TRUE(previous) << "the old match is still there at frame " << frames;
        driver.Step();
        ++frames;
    }
    EXPECT_GT(frames, 30) << "it stayed through the blend";
    EXPECT_FALSE(Manager().Brain()->IsBlending());
    EXPECT_FALSE(previous) << "destroyed in the frame the new match came";
    EXPECT_NE(dynamic_cast<TraditionalMatch*>(Manager().Match()), nullptr) << "the mode is read when the match is made";
}

// The camera is already on the board, so no blend delays the change. The old match survives the
// call and the first frame, and is gone after the second.
TEST_F(GameManagerTest, ARematchAtTheBoardReplacesTheMatchOnceTheBrainReportsNoBlend) {
    auto& first = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    engine::Ref<Match> previous = &first;
    GameUi(first)->Rematch();
    EXPECT_EQ(Manager().Match(), previous.Get()) << "not inside the call";
    driver.Step();
    EXPECT_EQ(Manager().Match(), previous.Get()) << "the sequence waits for the end of the frame first";
    driver.Step();
    EXPECT_FALSE(previous);
    ASSERT_NE(Manager().Match(), nullptr);
}

TEST_F(GameManagerTest, AnUnknownModeWhenTheCameraHasSettledLeavesTheNewBoardAndNoMatch) {
    GameManager::SetMatchConfig({MatchMode::Traditional, 2, 9});
    Manager().StartMatch();
    // StartMatch has already accepted Traditional, so the value 7 is met only later, when the
    // match is to be made. By then the new board exists and stays.
    GameManager::SetMatchConfig({MatchMode(7), 2, 9});
    // Counts the expected error in a capture of its own, since TearDown turns each error in the
    // fixture's log into a failure.
    engine::LogCapture log;
    driver.Step(120);
    EXPECT_EQ(Manager().Match(), nullptr);
    EXPECT_NE(Manager().Board(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Match mode not yet implemented."), 1);
    EXPECT_FALSE(Manager().Starting());
}

TEST_F(GameManagerTest, EndMatchPauseAndResume) {
    Manager().EndMatch(); // without a match: only the view and the controls
    EXPECT_FALSE(MatchViewOn());
    auto& m = StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    EXPECT_TRUE(Manager().InputCanvas()->GetComponent<MatchControlsCanvas>()->RemoveShown()) << "training removes";
    Manager().Pause();
    EXPECT_FALSE(ControlsShown());
    EXPECT_TRUE(m.InputEnabled()) << "the manager leaves the match alone";
    Manager().Resume();
    EXPECT_TRUE(ControlsShown());
    game::Board* board = Manager().Board();
    Manager().EndMatch();
    driver.Step();
    EXPECT_EQ(Manager().Match(), nullptr);
    EXPECT_EQ(Manager().Board(), board) << "the board stays until the next start";
    EXPECT_FALSE(MatchViewOn());
    EXPECT_FALSE(ControlsShown());
}

TEST_F(GameManagerTest, QuitGameAsksTheWorldToEndAndLeavesTheMatchAlone) {
    auto& m = StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    EXPECT_FALSE(world.QuitRequested());
    Manager().QuitGame();
    EXPECT_TRUE(world.QuitRequested()) << "the frame loop ends after this frame";
    EXPECT_EQ(Manager().Match(), &m);
    EXPECT_TRUE(m.InputEnabled());
}

TEST_F(GameManagerTest, TheGameSceneWiresTheManagerToItsCameraViewsAnchorAndControls) {
    auto* camera = world.Find(GameScene::MainCameraName);
    auto* menu = world.Find(GameScene::MenuViewName);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&Manager().Camera()->Owner(), camera);
    EXPECT_EQ(&Manager().Brain()->Owner(), camera);
    EXPECT_EQ(Manager().MatchAnchor(), world.Find(GameScene::MatchAnchorName));
    EXPECT_EQ(Manager().MatchVCam()->Owner().Name(), GameScene::MatchViewName);
    EXPECT_GT(Manager().MatchVCam()->priority, menu->GetComponent<engine::VirtualCamera>()->priority)
        << "the match view wins while it is on";
    // The match view has the higher priority but is off here, so the menu view is the active one.
    EXPECT_EQ(Manager().Brain()->ActiveVirtualCamera(), menu->GetComponent<engine::VirtualCamera>());
    EXPECT_NE(Manager().InputCanvas()->GetComponent<MatchControlsCanvas>(), nullptr);
    EXPECT_EQ(Manager().Owner().Name(), GameScene::GameManagerName);
}
