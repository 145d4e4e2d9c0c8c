/*
 * Checks BoardState as a container, without any analysis: defaults, range checks and their exact
 * error texts, the overlap distance, removal and copying. Each state numbers its stones with one
 * counter shared by all its players, starting at 1, and a copy carries the counter on. Many
 * expectations read ids to tell which stone is left in a list.
 */
#include "board/BoardState.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;
using engine::Vec2;

namespace {

// Expects f to throw an E with exactly this text. An exception of an unrelated type is not caught
// here and leaves the test body, so the checks after the call do not run.
template <typename E, typename F>
void ExpectError(F&& f, const char* text) {
    try {
        f();
        ADD_FAILURE() << "expected an error with text: " << text;
    } catch (const E& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

} // namespace

TEST(BoardState, NewStateHasEmptyListsAndDefaultParameters) {
    BoardState s(2, 19);
    EXPECT_EQ(s.PlayerCount(), 2);
    EXPECT_EQ(s.Size(), 19.0f);
    EXPECT_EQ(s.StoneVariance(), 0.25f);
    EXPECT_EQ(s.Threshold(), 0.5f);
    EXPECT_TRUE(s.GetStones(0).empty());
    EXPECT_TRUE(s.GetStones(1).empty());
    s.AddStone(1, {3, 3}, 1);
    EXPECT_EQ(s.GetStones(1)[0].id, 1) << "first stone of a fresh board";

    BoardState four(4, 9);
    EXPECT_EQ(four.PlayerCount(), 4);
    EXPECT_EQ(four.Size(), 9.0f);
}

TEST(BoardState, PlayerCountOutsideTwoToFourFailsWithFixedTexts) {
    ExpectError<engine::ArgumentOutOfRangeError>([] { BoardState(1, 9); }, "A board must have at least 2 players.");
    ExpectError<engine::ArgumentOutOfRangeError>([] { BoardState(5, 9); }, "A board can have at most 4 players.");
    BoardState s(3, 9);
    s.AddStone(2, {1, 1}, 1);
    ExpectError<engine::ArgumentOutOfRangeError>([&] { s.SetPlayerCount(0); }, "A board must have at least 2 players.");
    EXPECT_EQ(s.PlayerCount(), 3) << "a failed setter leaves the state unchanged";
    s.SetPlayerCount(2);
    EXPECT_EQ(s.PlayerCount(), 2) << "the highest player is dropped with its stones";
    // Growing again gives player 2 an empty list; the stone it had before the cut must not come
    // back.
    s.SetPlayerCount(4);
    EXPECT_TRUE(s.GetStones(2).empty());
}

TEST(BoardState, BadPlayerIndexFailsButAddStoneHasConsumedAnId) {
    BoardState s(4, 19);
    ExpectError<engine::IndexOutOfRangeError>([&] { s.AddStone(4, {1, 1}, 1); }, "Player index our of range.");
    ExpectError<engine::IndexOutOfRangeError>([&] { s.AddStone(-1, {1, 1}, 1); }, "Player index our of range.");
    // These two failures draw no id, unlike the AddStone calls above, so the next stone gets 3 and
    // not 5.
    ExpectError<engine::IndexOutOfRangeError>([&] { s.GetStones(4); }, "Player index our of range.");
    ExpectError<engine::IndexOutOfRangeError>([&] { s.RemoveStoneAt(7, 0); }, "Player index our of range.");
    s.AddStone(0, {1, 1}, 1);
    EXPECT_EQ(s.GetStones(0)[0].id, 3) << "two failed AddStone calls used ids 1 and 2";
    // With one stone in the list only index 0 is valid, so 1 is the first index past the end.
    ExpectError<engine::IndexOutOfRangeError>([&] { s.RemoveStoneAt(0, 1); }, "Player 0 has no stone at index 1 (it has 1).");
    EXPECT_THROW(s.RemoveStoneAt(0, -1), engine::IndexOutOfRangeError);
}

TEST(BoardState, OverlapBoundaryIsStrictlyBelowTheCollisionDiameter) {
    BoardState s(2, 19);
    // At the origin the differences are exact floats, so "0.9999 apart" really is 0.9999f.
    s.AddStone(0, {0, 0}, 1);
    struct Case {
        Vec2 at;
        bool overlaps;
        const char* why;
    };
    const Case cases[] = {
        {{0.9999f, 0}, false, "exactly 0.9999 apart"},
        {{0, 0.9999f}, false, "exactly 0.9999 apart, other axis"},
        {{0.9998f, 0}, true, "a little closer"},
        {{1, 0}, false, "1.0 apart"},
        {{0, 0}, true, "same centre"},
        {{0.5f, 0.5f}, true, "diagonal 0.707"},
    };
    // Ids start at 1, so -1 ignores no stone. The diagonal case is sqrt(0.25 + 0.25), about 0.707,
    // which shows that the straight distance counts and not each axis alone.
    for (const Case& c : cases) EXPECT_EQ(s.HasStoneOverlap(c.at, -1), c.overlaps) << c.why;
    EXPECT_FALSE(s.HasStoneOverlap({0, 0}, 1)) << "the ignored stone itself";
    // The new stone has id 2 and lies 0.5 from the origin, so ignoring id 1 no longer clears the
    // spot.
    s.AddStone(1, {0.5f, 0}, 1);
    EXPECT_TRUE(s.HasStoneOverlap({0, 0}, 1)) << "another stone is still near";
}

TEST(BoardState, CopySharesNoListAndContinuesIds) {
    BoardState source(2, 19);
    source.AddStone(0, {1, 1}, 1);
    source.AddStone(1, {2, 2}, 1);
    // A reference to the list, not a snapshot: its size stays 1 while the copy changes and becomes
    // 2 when source itself gets a stone.
    const auto& view = source.GetStones(0);

    BoardState copy(source);
    copy.AddStone(0, {3, 3}, 1);
    copy.RemoveStoneAt(1, 0);
    EXPECT_EQ(copy.GetStones(0)[1].id, 3) << "the copy takes the source's next id";
    EXPECT_EQ(view.size(), 1u) << "the source's live view is unchanged";
    EXPECT_EQ(source.GetStones(1).size(), 1u);

    // Copying does not advance the source's counter, still at 3, so ids are unique within one
    // state but not between copies of it.
    BoardState second(source);
    second.AddStone(1, {4, 4}, 1);
    EXPECT_EQ(second.GetStones(1).back().id, 3) << "two copies of one state reuse the same next id";

    source.AddStone(0, {5, 5}, 1);
    EXPECT_EQ(view.size(), 2u) << "the view is live for its own state";
}

TEST(BoardState, RemoveStoneAtRemovesByIndexKeepingOrderAndIds) {
    BoardState s(2, 19);
    for (int i = 0; i < 4; ++i) s.AddStone(0, {float(i), 0}, 1);
    // Index 1 holds id 2. The stones behind it move up one place, so an index taken before a
    // removal may name another stone afterwards, while an id does not change.
    s.RemoveStoneAt(0, 1);
    const auto& st = s.GetStones(0);
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0].id, 1);
    EXPECT_EQ(st[1].id, 3);
    EXPECT_EQ(st[2].id, 4);
}
