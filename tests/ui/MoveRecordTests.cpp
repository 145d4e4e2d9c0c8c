/*
 * Checks a match record in its two uses: as JSON text or a file that must come back equal, and as
 * a list of moves that TryReplay plays through the rules to a ReplayResult. The calls that can
 * fail return false and put the reason in `error`, and the tests compare that text word for word
 * in most cases. They also check that a refused input leaves the caller's output object as it was.
 * ShortGame supplies the valid record that many tests save, alter or use as the "unchanged" value.
 */
#include "ui/MoveRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using game::MoveRecord;
using game::RecordedMove;
using game::ReplayResult;

namespace {

// Three stones, then white and black pass: the match is over.
MoveRecord ShortGame() {
    MoveRecord r;
    r.playerCount = 2;
    r.boardSize = 5;
    // Players alternate 0, 1, 0, 1, 0 because the replay refuses a move out of turn. The y of 1.5
    // makes the round trips cover a position between the lines, and it is exact in binary, so
    // comparing with == is sound. Other tests count on two stones for player 0, one for player 1,
    // and the passes coming last.
    r.moves = {{0, false, {1, 1}}, {1, false, {3, 3}}, {0, false, {3, 1.5f}}, {1, true, {}}, {0, true, {}}};
    return r;
}

} // namespace

TEST(MoveRecord, JsonRoundTripKeepsEveryMove) {
    const MoveRecord r = ShortGame();
    MoveRecord back;
    std::string error;
    ASSERT_TRUE(MoveRecord::TryParse(r.ToJson(), back, error)) << error;
    EXPECT_EQ(back, r);
}

// Both fields are optional in the JSON: the first half writes and reads them, the second half
// reads a text that has neither.
TEST(MoveRecord, SeatsAndSeedAreKeptAndMayBeLeftOut) {
    MoveRecord r = ShortGame();
    r.seats = {game::ai::Seat::Person, game::ai::Seat::ComputerHard};
    // The largest seed the parser takes, 2^32 - 1; the refusal table below covers the next value
    // up, 4294967296.
    r.seed = 4294967295u;
    MoveRecord back;
    std::string error;
    ASSERT_TRUE(MoveRecord::TryParse(r.ToJson(), back, error)) << error;
    EXPECT_EQ(back, r);
    // Pins the written layout as well as the words: one space of indent per level, so the list's
    // items have two and its closing bracket one.
    EXPECT_NE(r.ToJson().find("\"seats\": [\n  \"person\",\n  \"hard\"\n ]"), std::string::npos) << r.ToJson();

    // `back` still holds the seats and the seed of the first parse, so this also shows that a
    // successful parse clears fields the new text leaves out.
    ASSERT_TRUE(MoveRecord::TryParse("{\"game\": \"tessel\", \"players\": 3, \"size\": 9, \"moves\": []}", back, error));
    EXPECT_TRUE(back.seats.empty()) << "an older record: every seat a person's";
    EXPECT_FALSE(back.seed);
}

TEST(MoveRecord, ReplayFollowsTheTurnsAndTheEnd) {
    ReplayResult result;
    std::string error;
    // TryReplay is called without its namespace: it is found through the `game` types of its
    // arguments.
    ASSERT_TRUE(TryReplay(ShortGame(), result, error)) << error;
    EXPECT_TRUE(result.ended) << "two passes in a row end a two-player match";
    EXPECT_EQ(result.state->GetStones(0).size(), 2u);
    EXPECT_EQ(result.state->GetStones(1).size(), 1u);
    EXPECT_EQ(result.passCount, 2);
    // Player 0 makes the fifth and last move, so a turn that stepped once more would read 1 here.
    EXPECT_EQ(result.currentPlayer, 0) << "the last pass ends the match without stepping the turn";
}

TEST(MoveRecord, AResignationIsKeptAndReplayedAndTheTurnPassesOverThePlayerWhoLeft) {
    MoveRecord r;
    r.playerCount = 3;
    r.boardSize = 9;
    // The turn goes 0, 1, 2, then 0 and 2 again, since player 1 has resigned. After the final pass
    // the turn would be player 0's with one pass counted, so the match is still open.
    r.moves = {{0, false, {2, 2}}, {1, false, {}, true}, {2, false, {6, 6}}, {0, false, {2, 6}}, {2, true, {}}};
    MoveRecord back;
    std::string error;
    ASSERT_TRUE(MoveRecord::TryParse(r.ToJson(), back, error)) << error;
    EXPECT_EQ(back, r);
    // The round trip alone would also succeed if writer and reader agreed on another key, so the
    // key's spelling is checked separately.
    EXPECT_NE(r.ToJson().find("\"resign\": true"), std::string::npos) << r.ToJson();
    ReplayResult result;
    ASSERT_TRUE(TryReplay(r, result, error)) << error;
    EXPECT_EQ(result.resigned, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(result.currentPlayer, 0) << "after blue's pass red plays: green is out";
    EXPECT_FALSE(result.ended);
    // This is the second pass in a row. With three players but one resigned, two passes are enough
    // to end the match.
    r.moves.push_back({0, true, {}});
    ASSERT_TRUE(TryReplay(r, result, error)) << error;
    EXPECT_TRUE(result.ended) << "both players still in passed in a row";
    // Five moves at the start and two pushed since make this the seventh, and the error counts
    // moves from 1.
    r.moves.push_back({1, true, {}});
    EXPECT_FALSE(TryReplay(r, result, error));
    EXPECT_EQ(error, "Move 7 comes after the match ended.");

    // Two players: a resignation ends the match at once.
    MoveRecord two = ShortGame();
    // Keeps the three stones and drops both passes, which leaves player 1 to move. The resignation
    // is then in turn, and a pass count of 0 shows that it, not passing, ended the match.
    two.moves.resize(3);
    two.moves.push_back({1, false, {}, true});
    ASSERT_TRUE(TryReplay(two, result, error)) << error;
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.passCount, 0);
}

TEST(MoveRecord, SaveAndLoadAFile) {
    const auto file = std::filesystem::temp_directory_path() / "tessel-record-test.json";
    // TrySave does not write over an existing file, so one left by an interrupted run would make
    // the save fail.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(ShortGame().TrySave(file, error)) << error;
    MoveRecord loaded;
    ASSERT_TRUE(MoveRecord::TryLoad(file, loaded, error)) << error;
    EXPECT_EQ(loaded, ShortGame());
    std::filesystem::remove(file);
}

TEST(MoveRecord, BadTextIsRefusedWithAClearErrorAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{\"game\": \"tessel\", \"players\": 2, ", "The record is not valid JSON."},
        {"[1, 2]", "The record must be a JSON object."},
        {"{\"game\": \"chess\"}", "The record is not a Tessel match record (\"game\" must be \"tessel\")."},
        {"{\"game\": 3}", "The record is not a Tessel match record (\"game\" must be \"tessel\")."},
        {"{\"game\": \"tessel\", \"mode\": 1}", "Only traditional matches are recorded (\"mode\" must be \"traditional\")."},
        {"{\"game\": \"tessel\", \"players\": 5, \"size\": 9, \"moves\": []}",
         "The record: \"players\" is 5, it must be from 2 to 4."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 1, \"moves\": []}",
         "The record: \"size\" is 1, it must be from 5 to 19."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 25, \"moves\": []}",
         "The record: \"size\" is 25, it must be from 5 to 19."},
        {"{\"game\": \"tessel\", \"players\": 18446744073709551615, \"size\": 9, \"moves\": []}",
         "The record: \"players\" is 18446744073709551615, it must be from 2 to 4."},
        {"{\"game\": \"tessel\", \"players\": -9223372036854775808, \"size\": 9, \"moves\": []}",
         "The record: \"players\" is -9223372036854775808, it must be from 2 to 4."},
        {"{\"game\": \"tessel\", \"players\": 2.5, \"size\": 9, \"moves\": []}",
         "The record: \"players\" must be a whole number."},
        {"{\"game\": \"tessel\", \"players\": 1e300, \"size\": 9, \"moves\": []}",
         "The record: \"players\" is 1e+300, it must be from 2 to 4."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 19, \"moves\": [{\"player\": 0, \"x\": 18.5, \"y\": 10}]}",
         "Move 1: \"x\" is 18.5, off the board's lines (0 to 18)."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 0, \"x\": 3, \"y\": -0.25}]}",
         "Move 1: \"y\" is -0.25, off the board's lines (0 to 8)."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9}", "The record: \"moves\" must be a list."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 0, \"x\": \"a\", \"y\": 1}]}",
         "Move 1: \"x\" must be a number."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 2, \"pass\": true}]}",
         "Move 1: \"player\" is 2, it must be from 0 to 1."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 0, \"pass\": 1}]}",
         "Move 1: \"pass\" must be true or false."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 0, \"resign\": \"yes\"}]}",
         "Move 1: \"resign\" must be true or false."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{\"player\": 0, \"pass\": true, \"resign\": true}]}",
         "Move 1: a move is a pass or a resignation, not both."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"seats\": [\"person\"], \"moves\": []}",
         "The record: \"seats\" must be a list of 2 seats."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"seats\": [\"person\", \"genius\"], \"moves\": []}",
         "The record: a seat must be \"person\", \"easy\", \"medium\" or \"hard\"."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"seats\": [\"person\", 1], \"moves\": []}",
         "The record: a seat must be \"person\", \"easy\", \"medium\" or \"hard\"."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"seed\": -1, \"moves\": []}",
         "The record: \"seed\" must be a whole number from 0 to 4294967295."},
        {"{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"seed\": 4294967296, \"moves\": []}",
         "The record: \"seed\" must be a whole number from 0 to 4294967295."},
    };
    for (const Case& c : cases) {
        // Starts from a filled record, since a parser that cleared or half-filled its output
        // before failing would go unnoticed with an empty one.
        MoveRecord r = ShortGame();
        std::string error;
        EXPECT_FALSE(MoveRecord::TryParse(c.json, r, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(r, ShortGame()) << "the record is left as it was: " << c.json;
    }
}

// Whole numbers written as floats are whole numbers; the corners of the square are on the board.
TEST(MoveRecord, WholeFloatsAndTheEdgesOfTheSquareAreRead) {
    MoveRecord r;
    std::string error;
    ASSERT_TRUE(MoveRecord::TryParse("{\"game\": \"tessel\", \"players\": 2.0, \"size\": 19.0, \"moves\": ["
                                     "{\"player\": 0.0, \"x\": 0, \"y\": 18}, {\"player\": 1, \"x\": 18, \"y\": 0}]}",
                                     r, error))
        << error;
    EXPECT_EQ(r.playerCount, 2);
    EXPECT_EQ(r.boardSize, 19);
    EXPECT_EQ(r.moves, (std::vector<RecordedMove>{{0, false, {0, 18}}, {1, false, {18, 0}}}));
}

// The stones of a record past the last line: the replay used to accept the last one (it captures)
// and show it off the board; the loader refuses it, naming the move and the file.
TEST(MoveRecord, AStonePastTheLastLineIsRefusedWithItsMoveAndFile) {
    const auto file = std::filesystem::temp_directory_path() / "tessel-record-past-the-line.json";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before TryLoad opens it.
    std::ofstream(file) << R"({"game": "tessel", "players": 2, "size": 19, "moves": [
        {"player": 0, "x": 17, "y": 9}, {"player": 1, "x": 18, "y": 9}, {"player": 0, "x": 18, "y": 8},
        {"player": 1, "x": 3, "y": 3}, {"player": 0, "x": 18.5, "y": 10}]})";
    MoveRecord r = ShortGame();
    std::string error;
    EXPECT_FALSE(MoveRecord::TryLoad(file, r, error));
    // TryLoad puts the path and a colon before the message about the text. Four good moves come
    // first, so the number 5 shows that moves are counted from 1.
    EXPECT_EQ(error, file.string() + ": Move 5: \"x\" is 18.5, off the board's lines (0 to 18).");
    EXPECT_EQ(r, ShortGame());
    std::filesystem::remove(file);
}

TEST(MoveRecord, MovesTheRulesRefuseStopTheReplay) {
    struct Case {
        std::vector<RecordedMove> moves;
        const char* error;
    };
    // One case for each way a replay stops: a player out of turn, a stone only half a line from
    // another, a stone at 9 on a board whose lines end at 4, and a move after two passes. The
    // moves go straight into the record, so no parser has checked them first.
    const Case cases[] = {
        {{{1, false, {2, 2}}}, "Move 1 is by player 1, but it is player 0's turn."},
        {{{0, false, {2, 2}}, {1, false, {2, 2.5f}}}, "Move 2: the stone at (2, 2.5) is not allowed by the rules."},
        {{{0, false, {9, 1}}}, "Move 1: the stone at (9, 1) is not allowed by the rules."},
        {{{0, true, {}}, {1, true, {}}, {0, false, {1, 1}}}, "Move 3 comes after the match ended."},
    };
    for (const Case& c : cases) {
        // The player count keeps its default. The last case needs a match that two passes end.
        MoveRecord r;
        r.boardSize = 5;
        r.moves = c.moves;
        ReplayResult result;
        // No case here reaches seven passes, so finding 7 afterwards means that the failed replay
        // did not write to the result.
        result.passCount = 7; // sentinel
        std::string error;
        EXPECT_FALSE(TryReplay(r, result, error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(result.passCount, 7) << "the result is left as it was";
        EXPECT_FALSE(result.state);
    }
}

TEST(MoveRecord, ACorruptFileOnDiskNamesTheFile) {
    const auto file = std::filesystem::temp_directory_path() / "tessel-record-corrupt.json";
    // The text breaks off inside a move, as a partly written file would.
    std::ofstream(file) << "{\"game\": \"tessel\", \"players\": 2, \"size\": 9, \"moves\": [{";
    MoveRecord r = ShortGame();
    std::string error;
    EXPECT_FALSE(MoveRecord::TryLoad(file, r, error));
    EXPECT_EQ(error, file.string() + ": The record is not valid JSON.");
    EXPECT_EQ(r, ShortGame());
    std::filesystem::remove(file);
    // The same path, now with no file behind it, must give a different error from the one for
    // unreadable JSON.
    EXPECT_FALSE(MoveRecord::TryLoad(file, r, error));
    EXPECT_NE(error.find("Cannot read the record"), std::string::npos) << error;
}
