// Looking back over a match on its screen: the review opened after a record has played (what
// --replay does) and from the ending, stepped with the keys, the bar's buttons and the move list;
// the ending's look at the board. Input goes through the registry and the keyboard.
#include "ComponentsBelow.h"
#include "../match/MatchTestSupport.h"

#include "engine/platform/DeviceInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/TraditionalMatch.h"
#include "match/ai/MatchPositions.h"
#include "presentation/LastMoveMarker.h"
#include "ui/MatchReview.h"
#include "ui/MoveRecorder.h"
#include "ui/PauseMenuUi.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"
#include "ui/RecordPlayer.h"

#include <gtest/gtest.h>

using namespace game;
using engine::KeyCode;
using engine::Vec2;

namespace {

// Runs a match with its real screen and checks the review from outside. The expected positions
// come from replaying the record under the rules, not from the review's own state.
class MatchReviewTest : public match_testing::MatchTest {
protected:
    MatchReviewTest() { pauseKey = &Poster("Pause"); }

    engine::SceneObject& Screen() const { return *Manager().Match()->Ui(); }
    MatchReview& Review() const { return *Screen().GetComponent<MatchReview>(); }
    TraditionalGameUi& EndingScreen() const { return *Screen().GetComponent<TraditionalGameUi>(); }
    // Takes the first button of that name that is active in the hierarchy, so a hidden panel's
    // button is not pressed by mistake. The click is invoked directly and followed by one frame,
    // so callers can check the result at once.
    void ClickButton(engine::SceneObject& under, const std::string& name) {
        for (auto* b : ui_testing::All<engine::Button>(under))
            if (b->Owner().Name() == name && b->Owner().ActiveInHierarchy()) {
                b->OnClick.Invoke();
                driver.Step();
                return;
            }
        ADD_FAILURE() << "no button " << name << " in view";
    }
    // Plays `record` into a match as --replay does and waits until every move is in.
    void PlayRecord(const MoveRecord& record) {
        auto& player = world.CreateObject("Record Player").AddComponent<RecordPlayer>(record);
        player.SetReviewWhenDone(true);
        std::string error;
        ASSERT_TRUE(player.Begin(error)) << error;
        // 900 frames is a limit, not a duration: a record that stalls fails at the check below
        // instead of looping for ever.
        for (int i = 0; i < 900 && !player.Done(); ++i) driver.Step();
        ASSERT_TRUE(player.Done());
        driver.Step();
    }
    // The position and the turn after the record's first `count` moves, replayed under the rules.
    static ReplayResult Prefix(const MoveRecord& record, std::size_t count) {
        // Cuts a copy, so the caller's record stays whole. `count` must not exceed the number of
        // moves, or resize would add blank ones.
        MoveRecord part = record;
        part.moves.resize(count);
        ReplayResult result;
        std::string error;
        EXPECT_TRUE(TryReplay(part, result, error)) << error;
        return result;
    }
    // Where the last stone of the record's first `count` moves went, if any.
    static std::optional<Vec2> LastStone(const MoveRecord& record, std::size_t count) {
        // Walks back over passes and resignations, which put no stone down. For the capture
        // record's 9 moves it skips the two passes and returns move 7's point, (6, 7). With no
        // stone at all it returns nothing.
        for (std::size_t i = count; i > 0; --i)
            if (!record.moves[i - 1].pass && !record.moves[i - 1].resign) return record.moves[i - 1].position;
        return std::nullopt;
    }
    std::optional<Vec2> RingedPoint() const {
        const auto* marker = Board().Owner().GetComponent<LastMoveMarker>();
        const std::optional<std::int32_t> id = marker->StoneId();
        // The marker knows only a stone's id, so the point is looked up among the stones on the
        // board. No ring and a ring whose stone is gone both give nothing.
        if (!id) return std::nullopt;
        for (int p = 0; p < Board().State()->PlayerCount(); ++p)
            for (const StonePlacement& s : Board().State()->GetStones(p))
                if (s.id == *id) return s.position;
        return std::nullopt;
    }
    // The board, its analysis, the status rows and the ring show the position after `count` moves.
    void ExpectShowsPrefix(const MoveRecord& record, std::size_t count) {
        // Names the move count in any failure below, since the tests call this many times.
        SCOPED_TRACE("after " + std::to_string(count) + " moves");
        EXPECT_EQ(Review().Shown(), count);
        const ReplayResult expected = Prefix(record, count);
        EXPECT_TRUE(ai::MatchPositions::SamePosition(*Board().State(), *expected.state)) << "the board's stones";
        const std::vector<engine::Rgba> colours = Board().PlayerColors();
        // Worked out afresh from the replayed state with the board's colours, then compared
        // exactly with what the board reports.
        const std::vector<float> areas = AreasOf(*expected.state, colours);
        EXPECT_EQ(BoardAreas(), areas) << "the board's analysis";
        auto* status = Screen().GetComponentInChildren<PlayerStatusUi>();
        // The percentage is of the whole board, boardSize squared: 169 on 13 lines, not the sum of
        // the players' areas.
        for (std::size_t i = 0; i < status->rows.size(); ++i)
            EXPECT_EQ(status->rows[i]->areaValueText->GetText(),
                      std::to_string(PlayerStatusRow::WholePercent(areas[i] / float(record.boardSize * record.boardSize))) + "%")
                << "row " << i;
        EXPECT_EQ(RingedPoint(), LastStone(record, count)) << "the last-move ring";
        // The player of the next move is to move; at the end of the record nobody is.
        const int toMove = count < record.moves.size() ? record.moves[count].player : -1;
        for (std::size_t i = 0; i < status->rows.size(); ++i)
            EXPECT_EQ(status->rows[i]->IsCurrent(), int(i) == toMove) << "row " << i << "'s turn mark";
    }

    match_testing::KeyPoster* pauseKey = nullptr;
};

// Black surrounds a white stone and takes it, then both pass: 9 moves on 13 lines.
MoveRecord CaptureRecord() {
    // Black's stones at (5, 6), (7, 6), (6, 5) and (6, 7) close in on white's at (6, 6), the last
    // of them as move 7. White's (1, 1) and (1, 11) lie far away and only keep the turns
    // alternating.
    MoveRecord r;
    r.playerCount = 2;
    r.boardSize = 13;
    r.moves = {{0, false, {5, 6}}, {1, false, {6, 6}}, {0, false, {7, 6}}, {1, false, {1, 1}}, {0, false, {6, 5}},
               {1, false, {1, 11}}, {0, false, {6, 7}}, {1, true, {}},     {0, true, {}}};
    return r;
}

} // namespace

TEST_F(MatchReviewTest, EveryStepShowsThePositionAfterThatManyMovesOfTheRecordAndChangesNoMove) {
    const MoveRecord record = CaptureRecord();
    // Checks the record itself first: white has placed three stones by then, so two left means one
    // was taken. Without a capture, stepping back would never have to return a stone to the board.
    ASSERT_EQ(Prefix(record, 7).state->GetStones(1).size(), 2u) << "the seventh move takes the white stone";
    PlayRecord(record);
    Match& m = *Manager().Match();
    ASSERT_TRUE(Review().IsOpen()) << "a played record opens for stepping, at its end";
    EXPECT_FALSE(EndingScreen().ending->ActiveSelf()) << "the review takes the ending's place";
    EXPECT_FALSE(m.InputEnabled());
    const MoveRecord before = MoveRecorder::RecordOf(m, record.boardSize);
    EXPECT_EQ(before.moves, record.moves);
    ExpectShowsPrefix(record, record.moves.size());

    TapKey(KeyCode::Home);
    // Runs from 0 to the number of moves inclusive, so the right arrow is pressed once more than
    // there are moves. The last press has to do nothing.
    for (std::size_t k = 0; k <= record.moves.size(); ++k) {
        ExpectShowsPrefix(record, k);
        TapKey(KeyCode::RightArrow);
    }
    EXPECT_EQ(Review().Shown(), record.moves.size()) << "no step past the last move";
    TapKey(KeyCode::LeftArrow);
    ExpectShowsPrefix(record, record.moves.size() - 1);
    ClickButton(Screen(), "Review First");
    ExpectShowsPrefix(record, 0);
    TapKey(KeyCode::LeftArrow);
    EXPECT_EQ(Review().Shown(), 0u) << "no step before the start";
    ClickButton(Screen(), "Review Next");
    ClickButton(Screen(), "Review Next");
    ExpectShowsPrefix(record, 2);
    ClickButton(Screen(), "Review Back");
    ExpectShowsPrefix(record, 1);
    // The number in the name is the row in view, not the move. The two agree only while the list
    // starts at its top.
    ClickButton(Screen(), "Entry7"); // the list's eighth row: move 7, the capture
    ExpectShowsPrefix(record, 7);
    TapKey(KeyCode::End);
    ExpectShowsPrefix(record, record.moves.size());

    EXPECT_EQ(MoveRecorder::RecordOf(m, record.boardSize), before) << "stepping never changes the record";
    EXPECT_EQ(m.Moves().size(), record.moves.size());
    // Goes to the empty start before leaving, so the last check shows that leaving brings the
    // final position back and not that it was still there.
    ClickButton(Screen(), "Review First");
    Press(*pauseKey); // Escape leaves the review
    EXPECT_FALSE(Review().IsOpen());
    EXPECT_FALSE(Screen().GetComponent<PauseMenuUi>()->IsOpen()) << "the press only left the review";
    EXPECT_TRUE(EndingScreen().ending->ActiveSelf()) << "the ending is back";
    ExpectShowsPrefix(record, record.moves.size());
}

TEST_F(MatchReviewTest, TheMoveListNumbersEveryMoveMarksPassesAndScrolls) {
    MoveRecord record = CaptureRecord();
    // Drops the two closing passes so that stones can follow, then adds eight, giving 15 moves. (7
    // + i) % 2 carries the turns on: the first is white's, as the eighth move should be.
    record.moves.resize(7);
    for (int i = 0; i < 8; ++i) record.moves.push_back({(7 + i) % 2, false, {float(2 + i), 10}});
    PlayRecord(record);
    ASSERT_TRUE(Review().IsOpen());
    MatchReview& review = Review();
    auto rowText = [&](int row) { return review.rows[std::size_t(row)].move->GetText(); };
    auto rowNumber = [&](int row) { return review.rows[std::size_t(row)].number->GetText(); };
    // The list has one row more than there are moves, because row 0 is the start.
    EXPECT_EQ(review.FirstListed(), record.moves.size() + 1 - MatchReview::ListRows) << "the last move in view";
    TapKey(KeyCode::Home);
    EXPECT_EQ(review.FirstListed(), 0u);
    EXPECT_EQ(rowNumber(0), "0");
    EXPECT_EQ(rowText(0), "开局 start");
    EXPECT_EQ(rowNumber(1), "1");
    EXPECT_EQ(rowText(1), "(5, 6)");
    ClickButton(Screen(), "List Down");
    EXPECT_EQ(review.FirstListed(), std::size_t(MatchReview::ListRows / 2));
    EXPECT_EQ(review.Shown(), 0u) << "scrolling the list leaves the board where it is";
    // After scrolling by half a page the first row in view stands for move ListRows / 2, so
    // clicking it has to add the scroll offset.
    ClickButton(Screen(), "Entry0");
    EXPECT_EQ(review.Shown(), std::size_t(MatchReview::ListRows / 2));
    ClickButton(Screen(), "List Up");
    EXPECT_EQ(review.FirstListed(), 0u);
    EXPECT_TRUE(review.ListShown()) << "shown at the start on a wide screen";
    ClickButton(Screen(), "Review List");
    EXPECT_FALSE(review.ListShown());
    ClickButton(Screen(), "Review List");
    EXPECT_TRUE(review.ListShown());

    MatchMove pass;
    pass.pass = true;
    MatchMove resign;
    resign.resign = true;
    EXPECT_EQ(MatchReview::MoveText(pass), "停 pass");
    EXPECT_EQ(MatchReview::MoveText(resign), "认输 resign");
    MatchMove offGrid;
    // Whole coordinates are written without decimals, while a point between the lines keeps its
    // fraction: (3.25, 7).
    offGrid.position = {3.25f, 7};
    EXPECT_EQ(MatchReview::MoveText(offGrid), "(3.25, 7)");
}

TEST_F(MatchReviewTest, TheEndingOpensTheReviewAndLooksAtTheBoardWithoutItsPanel) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    Click({2, 2});
    Click({6, 6});
    Pass();
    Pass();
    ASSERT_TRUE(m.Ended());
    engine::SceneObject& ending = *EndingScreen().ending;
    engine::SceneObject& bar = *Screen().FindChild("Board View Bar");
    ASSERT_TRUE(ending.ActiveSelf());
    EXPECT_FALSE(bar.ActiveSelf());
    // Kept so that the later comparisons can ask for this very state again, which is stricter than
    // finding the same stones.
    const BoardStatePtr final = Board().State();

    ClickButton(ending, "View Board");
    EXPECT_FALSE(ending.ActiveSelf()) << "the panel gives way to the board";
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_TRUE(Screen().FindChild("Player Status")->ActiveSelf()) << "the status rows stay";
    EXPECT_EQ(Board().State(), final);
    ClickButton(bar, "Show Result");
    EXPECT_TRUE(ending.ActiveSelf());
    EXPECT_FALSE(bar.ActiveSelf());

    ClickButton(ending, "Review");
    ASSERT_TRUE(Review().IsOpen());
    EXPECT_FALSE(ending.ActiveSelf());
    // Passes count as steps: two stones and two passes make 4. The three steps back below
    // therefore land after the first move.
    EXPECT_EQ(Review().Shown(), 4u);
    TapKey(KeyCode::LeftArrow);
    TapKey(KeyCode::LeftArrow);
    TapKey(KeyCode::LeftArrow);
    ASSERT_EQ(Board().State()->GetStones(1).size(), 0u) << "after the first move only";
    EXPECT_EQ(Board().State()->GetStones(0).size(), 1u);
    ClickButton(Screen(), "Review Leave");
    EXPECT_FALSE(Review().IsOpen());
    EXPECT_EQ(Board().State(), final) << "the final position again";
    EXPECT_TRUE(ending.ActiveSelf());
    EXPECT_FALSE(m.InputEnabled()) << "the ended match stays ended";
}

TEST_F(MatchReviewTest, AReviewDuringPlayGivesTheMatchBackAsItWas) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    Click({2, 2});
    Click({6, 6});
    const BoardStatePtr shown = Board().State();
    ASSERT_TRUE(Review().Open(1));
    EXPECT_FALSE(m.InputEnabled()) << "no stone goes in while looking back";
    EXPECT_FALSE(m.CanUndo());
    // Point (4, 4) is free, so only the closed input can keep this stone out. The position on show
    // stays that after one move, with black's single stone.
    Click({4, 4});
    EXPECT_EQ(Board().State()->GetStones(0).size(), 1u);
    Press(*pauseKey);
    EXPECT_FALSE(Review().IsOpen());
    EXPECT_FALSE(Screen().GetComponent<PauseMenuUi>()->IsOpen()) << "the press only left the review";
    EXPECT_EQ(Board().State(), shown);
    EXPECT_TRUE(m.InputEnabled());
    // Two moves were played, so it is black's turn again, although the review stood at a position
    // where white was to move.
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    // The click refused during the review is repeated and now goes in as black's second stone.
    Click({4, 4});
    EXPECT_EQ(Board().State()->GetStones(0).size(), 2u) << "play goes on";
}
