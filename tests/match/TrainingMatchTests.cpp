/*
 * Checks the training match, where the turn moves on a pass and not on a stone, and where stones
 * can be taken off the board again. Removal is tried both by the right mouse button and by the
 * remove key. The ordinary placement rules are expected to hold as well.
 */
#include "match/TrainingMatch.h"

#include "MatchTestSupport.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;
using match_testing::MatchTest;

namespace {

class TrainingMatchTest : public MatchTest {
protected:
    // Hovers over the position, then spreads the press, the release and an idle frame over three
    // driver steps. Each of them opens with BeginFrame, so a press or release counts as new for
    // one frame only.
    void RightClick(Vec2 logical) {
        Hover(logical);
        const engine::Vec2 at = ScreenOf(logical);
        // The headless driver leaves the device's frame edges to the script.
        engine::DeviceInput& device = engine::DeviceInput::Current();
        driver.InjectInput([&device, at] {
            device.BeginFrame();
            device.MoveMouse(at);
            device.PressMouseButton(engine::MouseButton::Right);
        });
        driver.Step();
        driver.InjectInput([&device] {
            device.BeginFrame();
            device.ReleaseMouseButton(engine::MouseButton::Right);
        });
        driver.Step();
        driver.InjectInput([&device] { device.BeginFrame(); });
        driver.Step();
    }
};

} // namespace

TEST_F(TrainingMatchTest, ThePlayerKeepsPlacingUntilAPassAndPassesWrap) {
    TrainingMatch& m = StartMatch<TrainingMatch>(MatchMode::Training, 3, 9);
    EXPECT_EQ(m.Ui()->Name(), "Training Match UI");
    for (Vec2 p : {Vec2{1, 1}, Vec2{3, 3}, Vec2{5, 5}}) Click(p);
    EXPECT_EQ(Board().State()->GetStones(0).size(), 3u) << "all three with the first player";
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Place", "Sounds/Place", "Sounds/Place"}));
    std::vector<int> turns;
    // Three passes among three players visit 1 and 2 and come back to 0.
    for (int i = 0; i < 3; ++i) {
        Pass();
        turns.push_back(m.CurrentPlayerIndex());
    }
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 0})) << "wraps after the last player";
    EXPECT_TRUE(Sounds().empty()) << "a training pass is silent";
    EXPECT_TRUE(m.InputEnabled());
}

TEST_F(TrainingMatchTest, TheSecondaryButtonAndTheRemoveControlTakeTheStoneOff) {
    TrainingMatch& m = StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    Click({2, 2});
    Pass();
    Click({6, 6});
    Sounds();
    int changed = 0;
    // Added after the stones and the pass, so the count covers removals alone.
    m.AddOnStateChanged([&] { ++changed; });

    // It is player 1's turn and the stone is player 0's: a removal does not depend on whose stone
    // it is.
    RightClick({2, 2});
    EXPECT_TRUE(Board().State()->GetStones(0).empty()) << "the mouse's way";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Capture"}));

    // The remove key carries no position and acts where the pointer is, so the hover has to come
    // first.
    Hover({6, 6});
    Press(*removeKey);
    EXPECT_TRUE(Board().State()->GetStones(1).empty()) << "the touch way";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Capture"}));
    EXPECT_EQ(m.CurrentPlayerIndex(), 1) << "a removal keeps the turn";
    EXPECT_EQ(changed, 2) << "each removal tells the status display";

    // Keeps the state handle itself, so the check below expects the same state object and not
    // merely an equal board.
    const BoardStatePtr before = Board().State();
    RightClick({4, 4});
    EXPECT_EQ(Board().State(), before) << "no stone there";
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(changed, 2) << "nothing removed, nothing raised";
}

TEST_F(TrainingMatchTest, TheRulesStillApplyInTraining) {
    TrainingMatch& m = StartMatch<TrainingMatch>(MatchMode::Training, 2, 9);
    Click({4, 4});
    // The turn stays with the same player, so this click is refused on that player's own stone.
    Click({4, 4});
    EXPECT_FALSE(m.LastPlacementSucceed());
    EXPECT_EQ(m.LastRefusal(), PlacementRefusal::Occupied);
    EXPECT_EQ(StoneCount(), 1);
}
