/*
 * Checks the displays that follow a match: move numbers, capture counts, player colours with their
 * marks, and coordinates. The options are set through static GameManager functions and outlast a
 * match, so the fixture sets them back when it is destroyed. The tests play with Click and Pass,
 * move through the history with Undo, Redo and ReviewAt, and compare the board and the status rows
 * with the state of the match. After a move through the history, the driver makes a step before
 * the displays are read.
 */
#include "MatchTestSupport.h"

#include "engine/text/Language.h"
#include "engine/ui/Text.h"
#include "match/GameUtility.h"
#include "presentation/BoardCoordinates.h"
#include "presentation/MoveNumbers.h"
#include "presentation/StoneMarks.h"
#include "tests/presentation/BoardInspector.h"
#include "ui/PlayerStatusRow.h"
#include "ui/PlayerStatusUi.h"

#include <cmath>
#include <map>

using namespace game;
using engine::Vec2;
using match_testing::MatchTest;

namespace {

class BoardOptionsTest : public MatchTest {
protected:
    // Runs before the destructor of MatchTest, so the options are set back before the base fixture
    // is torn down.
    ~BoardOptionsTest() override {
        GameManager::SetMoveNumbers(false);
        GameManager::SetCoordinates(false);
        GameManager::SetPalette(PlayerPalette::Standard);
    }

    // The move numbers written on the board, by the point of the stone they lie on.
    std::map<std::pair<float, float>, std::string> Numbers() const {
        std::map<std::pair<float, float>, std::string> out;
        // Label centres run from -0.5 to 0.5 across the board, so adding 0.5 and multiplying by
        // size minus 1 gives the point. On a 9 by 9 board the span is 8 and a centre of -0.25
        // becomes 2. Rounding removes float noise, so that the keys compare exactly.
        const float span = Board().State()->Size() - 1.0f;
        for (const FlatLabel& l : Board().Owner().GetComponent<MoveNumbers>()->Labels().Labels())
            out[{std::round((l.centre.x + 0.5f) * span), std::round((l.centre.y + 0.5f) * span)}] = l.text;
        return out;
    }
    PlayerStatusUi& Status(const Match& m) const { return *m.Ui()->GetComponentInChildren<PlayerStatusUi>(true); }
};

using Numbered = std::map<std::pair<float, float>, std::string>;

} // namespace

TEST_F(BoardOptionsTest, MoveNumbersGoWithTheirStonesThroughUndoAndRedo) {
    GameManager::SetMoveNumbers(true);
    Match& m = StartMatch(MatchMode::Training, 2, 9);
    // A training pass hands the turn on: black, white, black.
    Click({2, 2});
    Pass();
    Click({6, 5});
    Pass();
    Click({4, 7});
    ASSERT_EQ(Board().State()->GetStones(1).size(), 1u);
    // The two passes take no numbers in training mode: the three stones are 1, 2 and 3.
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}, {{6, 5}, "2"}, {{4, 7}, "3"}}));
    ASSERT_TRUE(m.Undo());
    ASSERT_TRUE(m.Undo());
    driver.Step();
    // The undos removed stones 3 and 2, not the passes between them; stone 1 is left.
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}})) << "two moves taken back";
    ASSERT_TRUE(m.Redo());
    ASSERT_TRUE(m.Redo());
    driver.Step();
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}, {{6, 5}, "2"}, {{4, 7}, "3"}})) << "played again";
    // Takes back stone 3 alone, so the stone placed at another point next becomes number 3 in its
    // stead.
    ASSERT_TRUE(m.Undo());
    driver.Step();
    Click({7, 1});
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}, {{6, 5}, "2"}, {{7, 1}, "3"}})) << "a new move takes the next number";
    GameManager::SetMoveNumbers(false);
    EXPECT_TRUE(Numbers().empty()) << "turned off in the running match";
}

TEST_F(BoardOptionsTest, APassTakesAMoveNumberAsTheLineOfPlayCountsIt) {
    GameManager::SetMoveNumbers(true);
    Match& m = StartMatch(MatchMode::Traditional, 2, 9);
    Click({2, 2});
    Pass();
    Click({6, 5});
    // In the traditional mode a pass is a move of its own: stone, pass and stone make three, and
    // the second stone carries a 3.
    ASSERT_EQ(m.Moves().size(), 3u);
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}, {{6, 5}, "3"}})) << "white's pass was move 2";
    // Removes the stone but leaves the pass as move 2, so the next stone is number 3 again.
    ASSERT_TRUE(m.Undo());
    driver.Step();
    Click({1, 7});
    EXPECT_EQ(Numbers(), (Numbered{{{2, 2}, "1"}, {{1, 7}, "3"}})) << "the move played instead takes its number";
}

TEST_F(BoardOptionsTest, CapturesAreCountedPerPlayerAndGoBackWithAnUndo) {
    Match& m = StartMatch(MatchMode::Traditional, 2, 19);
    // Black closes round white's stone at (9, 9); white plays far away.
    for (Vec2 p : {Vec2{8, 9}, Vec2{9, 9}, Vec2{10, 9}, Vec2{2, 2}, Vec2{9, 8}, Vec2{3, 3}}) Click(p);
    // Black has played (8, 9), (10, 9) and (9, 8), white (9, 9), (2, 2) and (3, 3). White's stone
    // at (9, 9) has one free neighbour left, (9, 10).
    ASSERT_EQ(Board().State()->GetStones(1).size(), 3u);
    // Reading the sounds also discards them, so the list checked below holds only those of the
    // capturing move.
    Sounds();
    Click({9, 10});
    ASSERT_TRUE(m.LastPlacementSucceed());
    ASSERT_EQ(Board().State()->GetStones(1).size(), 2u) << "white's stone is taken";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Place", "Sounds/Capture"}));
    PlayerStatusUi& status = Status(m);
    struct Row {
        const char* what;
        int black;
        int white;
    };
    // Compares the count kept by the match with the text in the status row, so a row that was not
    // refreshed fails even when the count is right.
    auto expect = [&](const Row& r) {
        EXPECT_EQ(m.CapturedBy(0), r.black) << r.what;
        EXPECT_EQ(m.CapturedBy(1), r.white) << r.what;
        EXPECT_EQ(status.rows[0]->capturesText->GetText(), PlayerStatusRow::CapturesText(r.black)) << r.what;
        EXPECT_EQ(status.rows[1]->capturesText->GetText(), PlayerStatusRow::CapturesText(r.white)) << r.what;
    };
    expect({"after the capture", 1, 0});
    ASSERT_TRUE(m.Undo());
    driver.Step();
    expect({"the capture taken back", 0, 0});
    ASSERT_TRUE(m.Redo());
    driver.Step();
    expect({"played again", 1, 0});
    // Six moves come before the capture and the seventh makes it, so the count is 0 at position 6
    // and 1 at position 7.
    ASSERT_TRUE(m.ReviewAt(6));
    driver.Step();
    expect({"reviewed before the capture", 0, 0});
    ASSERT_TRUE(m.ReviewAt(7));
    driver.Step();
    expect({"reviewed at the capture", 1, 0});
    // Goes back to the empty board and leaves the review from there; the counts must be those of
    // the match again, not of the reviewed position.
    ASSERT_TRUE(m.ReviewAt(0));
    m.EndReview();
    driver.Step();
    expect({"the review over", 1, 0});
    EXPECT_EQ(PlayerStatusRow::CapturesText(3), "提子 Captures 3");
    // The text holds both languages until one is chosen. The setting is global, so it is put back
    // at the end of the test.
    engine::SetLanguage(engine::Language::English);
    driver.Step();
    EXPECT_EQ(status.rows[0]->capturesText->GetText(), "Captures 1") << "the row follows the language";
    engine::SetLanguage(engine::Language::Both);
}

TEST_F(BoardOptionsTest, ThePaletteColoursTheStonesTheAreasAndTheSwatchesAndChangesARunningMatch) {
    Match& m = StartMatch(MatchMode::Traditional, 4, 9);
    driver.Step();
    // Works out the colours anew from the palette and compares them at each place that shows them:
    // match, board, stones, area wash and swatch. The mark on the swatch is empty except in the
    // colour-blind palette.
    auto expectColours = [&](PlayerPalette palette, const char* what) {
        const std::vector<PlayerInfo> infos = GameUtility::MakePlayerInfos(4, palette);
        BoardInspector inspect(Board());
        for (int i = 0; i < 4; ++i) {
            const engine::Rgba c = infos[std::size_t(i)].color;
            EXPECT_EQ(m.PlayerInfos()[std::size_t(i)], infos[std::size_t(i)]) << what << ", player " << i;
            EXPECT_EQ(Board().PlayerColors()[std::size_t(i)], c) << what << ", player " << i;
            EXPECT_EQ(inspect.StoneMaterial(i)->Color(), c) << what << ", stones of " << i;
            EXPECT_EQ(inspect.DisplayMaterial()->GetColor("_PlayerColor" + std::to_string(i)), c) << what << ", wash of " << i;
            EXPECT_EQ(Status(m).rows[std::size_t(i)]->Color(), c) << what << ", swatch of " << i;
            EXPECT_EQ(Status(m).rows[std::size_t(i)]->Mark(),
                      palette == PlayerPalette::ColourBlind ? StoneMarks::Symbol(StoneMarks::MarkOf(i)) : "")
                << what << ", the mark on the swatch of " << i;
        }
    };
    expectColours(PlayerPalette::Standard, "standard");
    EXPECT_FALSE(Board().StoneMarksShown());
    GameManager::SetPalette(PlayerPalette::ColourBlind);
    // The running match takes on the new palette without a restart; one frame is allowed for it.
    driver.Step();
    expectColours(PlayerPalette::ColourBlind, "colour-blind, set during the match");
    EXPECT_TRUE(Board().StoneMarksShown()) << "with a mark on every stone";
    Manager().StartMatch();
    // The new match does not replace the old one at once, so frames are run until the manager
    // holds another. The limit of 600 keeps a failure from hanging the test. From here on m serves
    // only for its address.
    for (int i = 0; i < 600 && Manager().Match() == &m; ++i) driver.Step();
    driver.Step();
    Match& next = *Manager().Match();
    EXPECT_EQ(next.PlayerInfos(), GameUtility::MakePlayerInfos(4, PlayerPalette::ColourBlind)) << "the next match keeps it";
}

TEST_F(BoardOptionsTest, BoardOptionsReachTheNextMatchsBoard) {
    // Set before the match starts, so this checks that a new board picks the option up by itself.
    GameManager::SetCoordinates(true);
    StartMatch(MatchMode::Traditional, 2, 9);
    EXPECT_TRUE(Board().CoordinatesShown());
    EXPECT_FALSE(Board().MoveNumbersShown());
    // One label for each of the 9 columns and 9 rows makes 18.
    EXPECT_EQ(Board().Owner().GetComponent<BoardCoordinates>()->Labels().Labels().size(), 18u);
    GameManager::SetCoordinates(false);
    // Read without a driver step: switching the option off reaches the running board at once.
    EXPECT_FALSE(Board().CoordinatesShown());
}
