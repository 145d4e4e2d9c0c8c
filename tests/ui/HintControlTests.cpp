// The hint on a traditional match's screen: the medium computer's move for the person to move, once
// per move, counted per player on the ending, cancelled by a move or an undo, and off against the
// computer unless asked for.
#include "ComponentsBelow.h"
#include "../match/MatchTestSupport.h"

#include "engine/platform/DeviceInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "presentation/HintMarker.h"
#include "ui/HintControl.h"
#include "ui/TraditionalGameEndingUi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace game;
using engine::Vec2;

namespace {

// The search overrides, the hints setting and the next seats are static and outlive a match, so
// the destructor puts them back for the tests that follow.
class HintControlTest : public match_testing::MatchTest {
protected:
    HintControlTest() { HintControl::SetHintsVsComputer(false); } // the default, whatever ran before
    ~HintControlTest() override {
        HintControl::SetSearchOverride(nullptr);
        HintControl::SetHintsVsComputer(false);
        ai::ComputerPlayers::SetSearchOverride(nullptr);
        ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::Person, ai::Seat::Person, ai::Seat::Person});
    }

    // These accessors dereference what they find without checking, so they may be called only once
    // a match has started.
    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    HintControl& Hint() const { return *Screen().GetComponent<HintControl>(); }
    HintMarker& Marker() const { return *Board().Owner().GetComponent<HintMarker>(); }
    engine::Button& HintButton() const { return *Hint().button; }
    // Frames until the hint's search has ended (the search runs beside them).
    void WaitForHint() {
        // The limit of 6000 rounds, each sleeping at least a millisecond, turns a search that
        // hangs into a failure instead of a stuck run. The sleep gives the search time to work
        // between frames.
        for (int i = 0; i < 6000 && Hint().Searching(); ++i) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(Hint().Searching());
        // One more frame lets the screen catch up with the finished search before the caller looks
        // at the button or the marker.
        driver.Step();
    }
    // A search that runs until it is cancelled.
    static void ThinkForever() {
        // It polls the cancel flag every millisecond, so a cancelled search ends promptly. Don't
        // combine it with WaitForHint unless something cancels the search, or the wait runs to its
        // limit.
        HintControl::SetSearchOverride([](const BoardState&, int, const std::atomic<bool>& cancel) {
            while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return ai::MoveChoice{};
        });
    }
};

} // namespace

TEST_F(HintControlTest, AHintShowsALegalMoveOncePerMoveAndCountsForItsPlayerOnTheEnding) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    // Black's stone makes it white's turn, so the hint below is counted at index 1: {0, 1}.
    Click({4, 4});
    EXPECT_TRUE(Hint().Available());
    TapKey(engine::KeyCode::H); // white asks
    WaitForHint();
    const std::optional<Vec2> hinted = Marker().Position();
    ASSERT_TRUE(hinted) << "the hint is marked on the board";
    EXPECT_EQ(m.HintsTaken(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Hint().Available()) << "one hint for this move";
    EXPECT_FALSE(HintButton().Interactable());
    // Tries both ways of asking. The button's OnClick is invoked directly, past its greyed state,
    // so the control itself has to refuse.
    TapKey(engine::KeyCode::H);
    HintButton().OnClick.Invoke();
    driver.Step();
    EXPECT_EQ(Hint().SearchesStarted(), 1) << "the key and the button are spent until the next move";

    Click(*hinted);
    ASSERT_TRUE(m.LastPlacementSucceed()) << "the hint is a move the rules take";
    EXPECT_FALSE(Marker().Shown()) << "the mark goes with the move";
    EXPECT_TRUE(HintButton().Interactable()) << "black's move: a hint again";
    HintButton().OnClick.Invoke();
    WaitForHint();
    ASSERT_TRUE(Marker().Shown());
    EXPECT_EQ(m.HintsTaken(), (std::vector<int>{1, 1}));
    // Black passes without using the hint, so the mark has to go on a change of turn and not only
    // when a stone is placed.
    Pass();
    EXPECT_FALSE(Marker().Shown()) << "black's hint is not white's";
    // The second pass in a row ends a match of two, which brings up the ending whose notes are
    // read below.
    Pass();
    ASSERT_TRUE(m.Ended());
    EXPECT_FALSE(Hint().Available());
    auto* ending = Screen().FindChild("Ending")->GetComponent<TraditionalGameEndingUi>();
    EXPECT_EQ(ending->rows[0].note->GetText(), "提示 1 hint");
    EXPECT_EQ(ending->rows[1].note->GetText(), "提示 1 hint");
}

TEST_F(HintControlTest, AMoveOrAnUndoCancelsTheSearchAndNothingIsCounted) {
    // Set before the match starts, so a search can end here only by being cancelled, never by
    // finding a move first.
    ThinkForever();
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    ASSERT_TRUE(Hint().Request());
    driver.Step();
    EXPECT_TRUE(Hint().Searching());
    EXPECT_FALSE(HintButton().Interactable()) << "greyed while it searches";
    Click({4, 4});
    EXPECT_FALSE(Hint().Searching());
    EXPECT_EQ(Hint().SearchesCancelled(), 1) << "the new move cancelled it";
    // A cancelled search does not use up the hint: the next request is accepted, and the undo then
    // has a running search to cancel.
    ASSERT_TRUE(Hint().Request());
    driver.Step();
    ASSERT_TRUE(m.Undo());
    driver.Step();
    EXPECT_FALSE(Hint().Searching());
    EXPECT_EQ(Hint().SearchesCancelled(), 2) << "the undo cancelled it";
    EXPECT_EQ(m.HintsTaken(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(Marker().Shown());
}

TEST_F(HintControlTest, AgainstTheComputerHintsAreOffUnlessThePlayerAsks) {
    ThinkForever();
    // The computer's own search must not finish either. It keeps the turn at its seat after the
    // click below, where the last check needs it.
    ai::ComputerPlayers::SetSearchOverride([](const BoardState&, int, const std::atomic<bool>& cancel) {
        while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ai::MoveChoice{};
    });
    ai::ComputerPlayers::SetNextSeats({ai::Seat::Person, ai::Seat::ComputerMedium, ai::Seat::Person, ai::Seat::Person});
    StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    EXPECT_FALSE(Hint().Available());
    TapKey(engine::KeyCode::H);
    EXPECT_EQ(Hint().SearchesStarted(), 0);
    EXPECT_FALSE(HintButton().Interactable());
    // Changed in the middle of a match: the button follows on the next frame, without a new match.
    HintControl::SetHintsVsComputer(true);
    driver.Step();
    EXPECT_TRUE(HintButton().Interactable());
    TapKey(engine::KeyCode::H);
    EXPECT_EQ(Hint().SearchesStarted(), 1);
    // The person's move passes the turn to the computer's seat. The setting is still on, so only
    // the seat to move can make the hint unavailable.
    Click({4, 4});
    EXPECT_FALSE(Hint().Available()) << "never for the computer's seat";
}
