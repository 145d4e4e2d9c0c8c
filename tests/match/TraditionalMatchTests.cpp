/*
 * Plays traditional matches move by move and checks how they end: once as many passes follow in a
 * row as there are players still in, or once resignations leave a single player. A placed stone
 * sets the pass count back to zero, while a refused one leaves it alone. The tests also cover what
 * must not revive an ended match, such as restoring its input after a pause, and what a
 * resignation leaves behind on the board, in the move list and in the verdict. Clicks and passes
 * act for whoever has the turn.
 */
#include "match/TraditionalMatch.h"

#include "MatchTestSupport.h"
#include "engine/ui/Text.h"
#include "ui/TraditionalGameEndingUi.h"
#include "ui/TraditionalGameUi.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;
using match_testing::MatchTest;

namespace {

class TraditionalMatchTest : public MatchTest {
protected:
    // Every move of a sequence: a position places there, nullopt passes.
    void Play(std::initializer_list<std::optional<Vec2>> moves) {
        for (const auto& move : moves) {
            if (move)
                Click(*move);
            else
                Pass();
        }
    }
    // Lets a move list read as words: it converts to an empty optional, which Play turns into a
    // call of Pass.
    static constexpr std::nullopt_t pass = std::nullopt;
};

} // namespace

TEST_F(TraditionalMatchTest, TwoPlayersPlaceInTurnAndTheMatchEndsAfterBothPass) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    std::vector<int> turns;
    m.AddOnCurrentPlayerChanged([&](int i) { turns.push_back(i); });
    std::vector<bool> endedOnPlayEnded; // Ended() as each raise of OnPlayEnded saw it
    m.AddOnPlayEnded([&] { endedOnPlayEnded.push_back(m.Ended() && !m.InputEnabled()); });
    // Player 0 is black and player 1 white, so the first and third stones are black's and the
    // second is white's.
    Play({Vec2{2, 2}, Vec2{6, 6}, Vec2{2, 6}});
    EXPECT_EQ(Board().State()->GetStones(0).size(), 2u);
    EXPECT_EQ(Board().State()->GetStones(1).size(), 1u);
    EXPECT_EQ(Board().State()->GetStones(1)[0].position, Vec2(6, 6));
    EXPECT_EQ(m.CurrentPlayerIndex(), 1);
    // Reading the sounds also clears them, so the check further down sees the two passes without
    // the three placements.
    Sounds();

    Pass(); // white passes
    EXPECT_EQ(m.PassCount(), 1);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_FALSE(m.Ended());
    EXPECT_TRUE(endedOnPlayEnded.empty());
    engine::LogCapture log;
    Pass(); // black passes: the round of passes is complete
    EXPECT_EQ(m.PassCount(), 2);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0) << "the last pass does not step the turn";
    EXPECT_TRUE(m.Ended());
    EXPECT_FALSE(m.InputEnabled());
    ASSERT_NE(GameUi(m), nullptr);
    EXPECT_TRUE(GameUi(m)->EndingShown());
    EXPECT_TRUE(GameUi(m)->ending->ActiveSelf()) << "the ending panel is shown";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, TraditionalMatch::EndedMessage), 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sounds/Skip", "Sounds/Skip"}));
    // The three stones give 1, 0, 1 and white's pass gives 0. Black's pass ends the match and adds
    // nothing, as the turn does not move.
    EXPECT_EQ(turns, (std::vector<int>{1, 0, 1, 0}));

    Click({4, 4});
    Pass();
    EXPECT_EQ(StoneCount(), 3) << "no event reaches an ended match";
    EXPECT_EQ(m.PassCount(), 2);
    EXPECT_EQ(endedOnPlayEnded, std::vector<bool>{true}) << "raised once, after play ended";
}

TEST_F(TraditionalMatchTest, ThreeAndFourPlayersEndAfterAsManyPassesInARowAndAStoneResetsTheCount) {
    // An empty move is a pass. The other fields are what the match must show after that move, not
    // before it.
    struct Step {
        std::optional<Vec2> move;
        int passCount;
        int turn;
        bool ended;
    };
    struct Case {
        int players;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {3,
         {
             {pass, 1, 1, false},       // A passes
             {Vec2{4, 4}, 0, 2, false}, // B places
             {pass, 1, 0, false},       // C passes
             {pass, 2, 1, false},       // A passes
             {pass, 3, 1, true},        // B passes: the end, the turn stays with B
         }},
        {4,
         {
             {pass, 1, 1, false},
             {pass, 2, 2, false},
             {Vec2{2, 2}, 0, 3, false}, // the third player places
             {pass, 1, 0, false},
             {pass, 2, 1, false},
             {pass, 3, 2, false},
             {pass, 4, 2, true}, // four in a row
         }},
    };
    for (const Case& c : cases) {
        TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, c.players, 9);
        int i = 0;
        for (const Step& s : c.steps) {
            if (s.move)
                Click(*s.move);
            else
                Pass();
            // Checked after every move, so a count that resets late or a turn that slips is
            // reported at the step where it happens.
            EXPECT_EQ(m.PassCount(), s.passCount) << c.players << " players, step " << i;
            EXPECT_EQ(m.CurrentPlayerIndex(), s.turn) << c.players << " players, step " << i;
            EXPECT_EQ(m.Ended(), s.ended) << c.players << " players, step " << i;
            ++i;
        }
        EXPECT_TRUE(GameUi(m)->EndingShown());
        Manager().EndMatch();
        driver.Step(80);
    }
}

TEST_F(TraditionalMatchTest, ARefusedPlacementBetweenPassesDoesNotResetTheCount) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    Play({Vec2{4, 4}});     // black
    Play({pass});           // white passes
    Click({4, 4});          // black clicks the stone: refused
    EXPECT_FALSE(m.LastPlacementSucceed());
    // With the count still at 1, black's pass brings it to 2 and ends the match. Had the refused
    // click reset it to 0, that pass would only reach 1 and play would go on.
    EXPECT_EQ(m.PassCount(), 1);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    Pass();                 // black passes
    EXPECT_TRUE(m.Ended());
}

// The pause menu cuts the input and gives it back; an ended match must not come back to life.
TEST_F(TraditionalMatchTest, AnEndedMatchStaysEndedThroughPauseAndResume) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    Play({pass, pass});
    ASSERT_TRUE(m.Ended());
    // Clears the sounds of the two passes that ended the match, so the last check hears only what
    // follows.
    Sounds();

    m.SuspendInput();
    Manager().Pause();
    m.SuspendInput(); // the pause key again while the menu is open
    Manager().Resume();
    // The input was already off when it was suspended, because play had ended, so restoring must
    // leave it off.
    m.RestoreInput();
    EXPECT_FALSE(m.InputEnabled());
    m.SetInputEnabled(true); // a menu that simply switches the input on
    EXPECT_FALSE(m.InputEnabled());
    Pass();
    EXPECT_EQ(m.PassCount(), 2);
    EXPECT_TRUE(Sounds().empty()) << "no pass reached the match";
}

TEST_F(TraditionalMatchTest, PauseAndResumeGiveARunningMatchItsInputBack) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 2, 9);
    m.SuspendInput();
    // The second suspension must neither remember the already cut input as the state to go back to
    // nor ask for a second restore: the single RestoreInput below has to be enough.
    m.SuspendInput();
    Pass();
    EXPECT_EQ(m.PassCount(), 0) << "paused";
    m.RestoreInput();
    EXPECT_TRUE(m.InputEnabled());
    Pass();
    EXPECT_EQ(m.PassCount(), 1);
}

namespace {

// One step of a resignation case: a stone, a pass or the player to move resigning.
struct Step {
    enum Kind { Stone, Skip, Resign } kind;
    // Read only for a Stone; the other kinds leave it at its default.
    Vec2 at{};
};
constexpr Step Resigns{Step::Resign};
constexpr Step Passes{Step::Skip};
Step At(float x, float y) { return {Step::Stone, {x, y}}; }

struct ResignCase {
    const char* why;
    int players;
    std::vector<Step> steps;
    bool ended;
    std::vector<int> turns; // whose turn it was before each step
    std::string verdict;    // the ending's second line, when ended
};

} // namespace

TEST_F(TraditionalMatchTest, AResignedPlayerIsOutTheOthersPlayOnAndTheLastOneLeftWins) {
    // In the second case player 1 resigns, so two passes in a row, by players 2 and 0, are enough
    // to end play. In the third case players 2 and 0 have already passed when player 1 resigns.
    // Those two passes cover everyone left, so the resignation itself ends the match.
    const ResignCase cases[] = {
        {"two players: the other wins at once, though the one who resigned has more ground", 2,
         {At(4, 4), At(1, 1), Resigns}, true, {0, 1, 0}, "白方胜"},
        {"three players: the turn passes over the one who resigned; two passes in a row then end it", 3,
         {At(2, 2), Resigns, At(6, 6), At(2, 6), Passes, Passes}, true, {0, 1, 2, 0, 2, 0}, "红方胜"},
        {"three players: the passes before a resignation still count", 3,
         {At(2, 2), At(6, 6), Passes, Passes, Resigns}, true, {0, 1, 2, 0, 1}, "红方胜"},
        {"four players: three resign, one by one, and the last one in wins", 4,
         {At(2, 2), Resigns, Resigns, At(6, 6), Resigns}, true, {0, 1, 2, 3, 0}, "绿方胜"},
        {"four players: one resigns and the other three play on", 4,
         {Resigns, At(2, 2), At(4, 4), At(6, 6), At(2, 6)}, false, {0, 1, 2, 3, 1}, ""},
    };
    for (const ResignCase& c : cases) {
        SCOPED_TRACE(c.why);
        TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, c.players, 9);
        std::vector<int> turns;
        for (const Step& s : c.steps) {
            // Taken before the step, since the step moves the turn on. The list therefore has one
            // entry for each step, and the turn after the last step is not compared.
            turns.push_back(m.CurrentPlayerIndex());
            if (s.kind == Step::Stone)
                Click(s.at);
            else if (s.kind == Step::Skip)
                Pass();
            else {
                EXPECT_TRUE(m.Resign());
                EXPECT_FALSE(m.CanUndo()) << "a resignation is never taken back, nor the moves before it";
            }
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(m.Ended(), c.ended);
        int resignations = 0;
        for (const MatchMove& move : m.Moves()) resignations += move.resign ? 1 : 0;
        EXPECT_EQ(resignations, int(std::count_if(c.steps.begin(), c.steps.end(),
                                                  [](const Step& s) { return s.kind == Step::Resign; })))
            << "every resignation is in the line of play";
        if (c.ended) {
            EXPECT_FALSE(m.Resign()) << "nobody resigns once play has ended";
            // CurrentResult takes no match as an argument, so it is read while this match is still
            // the current one, before EndMatch.
            const std::string result = TraditionalGameEndingUi::CurrentResult();
            // Skips past the first line break. If there were none, find would return npos, adding
            // 1 would wrap to 0, and the whole text would be compared with the verdict.
            EXPECT_EQ(result.substr(result.find('\n') + 1), c.verdict);
        }
        Manager().EndMatch();
        driver.Step();
    }
}

TEST_F(TraditionalMatchTest, AResignedPlayersStonesStayOnTheBoard) {
    TraditionalMatch& m = StartMatch<TraditionalMatch>(MatchMode::Traditional, 3, 9);
    Click({2, 2});
    Click({6, 6});
    ASSERT_TRUE(m.Resign()); // blue, before it ever placed
    ASSERT_TRUE(m.Resign()); // red
    // After two stones the third player has the turn. Its resignation hands the turn to player 0,
    // and when that one resigns too only player 1 is left, which ends play without a pass.
    EXPECT_TRUE(m.Ended());
    EXPECT_EQ(Board().State()->GetStones(0).size(), 1u) << "red's stone stays";
    EXPECT_EQ(Board().State()->GetStones(1).size(), 1u);
}
