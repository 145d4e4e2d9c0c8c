/*
 * Exercises the rules of play on BoardState: placing, peeking and removing a stone, each of which
 * gives a new state and leaves the old one alone. TryPlaceStone learns about chains through three
 * callbacks; the fixture ties them to real caches, and the last test answers them by hand. A move
 * first takes other players' chains without a liberty, then overlap is judged on what remains, and
 * suicide only if nothing was captured. Positions are built with AddStone, which applies none of
 * these rules.
 */
#include "board/AnalysisCallbacks.h"

#include "BoardTestSupport.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;
using engine::Vec2;

namespace {

class RulesTest : public AnalysisTest {
protected:
    // The callbacks analyse on the fixture's own caches, so the verdict rests on a real analysis.
    // Do not rely on which state those caches hold afterwards; a test that reads them calls Render
    // first.
    bool Place(const BoardState& s, int player, Vec2 p, BoardStatePtr& out, float strength = 1.0f) {
        const AnalysisCallbacks cb = AnalysisCallbacks::For(owned.get(), colours);
        return s.TryPlaceStone(player, p, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, out,
                               strength);
    }
    // Keeps the list order, so a comparison also checks that a new stone goes to the end.
    static std::vector<Vec2> Positions(const BoardState& s, int player) {
        std::vector<Vec2> out;
        for (const StonePlacement& st : s.GetStones(player)) out.push_back(st.position);
        return out;
    }
    // White at (9, 9), black at (8, 9), (10, 9), (9, 8).
    static BoardState WhiteNearlySurrounded() {
        // The order of adding fixes the ids: white gets 1 and black 2 to 4, so the next stone gets
        // 5. Of white's four neighbours only (9, 10) is still open.
        BoardState s(2, 19);
        s.AddStone(1, {9, 9}, 1);
        for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}}) s.AddStone(0, p, 1);
        return s;
    }
    // A stone of `inner` enclosed by four of `outer` around `centre`.
    static void AddEnclosed(BoardState& s, int inner, int outer, Vec2 centre) {
        // The four stand exactly 1 from the centre and about 1.41 or 2 from each other, so the
        // position holds no overlap that could refuse a later move.
        s.AddStone(inner, centre, 1);
        for (Vec2 d : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) s.AddStone(outer, centre + d, 1);
    }
};

} // namespace

TEST_F(RulesTest, FirstStoneOnAnEmptyBoardIsAccepted) {
    const BoardState s(2, 19);
    BoardStatePtr next;
    ASSERT_TRUE(Place(s, 0, {3, 3}, next));
    ASSERT_EQ(next->GetStones(0).size(), 1u);
    EXPECT_EQ(next->GetStones(0)[0].id, 1);
    EXPECT_TRUE(s.GetStones(0).empty()) << "the original state is never changed";
}

TEST_F(RulesTest, WorkedCaptureRemovesTheSurroundedStone) {
    const BoardState s = WhiteNearlySurrounded();
    BoardStatePtr next;
    ASSERT_TRUE(Place(s, 0, {9, 10}, next));
    EXPECT_TRUE(next->GetStones(1).empty());
    EXPECT_EQ(Positions(*next, 0), (std::vector<Vec2>{{8, 9}, {10, 9}, {9, 8}, {9, 10}}));
    EXPECT_EQ(next->GetStones(0).back().id, 5) << "one above the highest id used so far";
    Render(*next);
    // A fresh analysis of the result must find no chain left without a liberty, so the capture is
    // complete.
    for (const ChainStat& chain : BoardUtility::GetChainStats(owned.get())) EXPECT_EQ(chain.hasLiberty, 1);
    EXPECT_EQ(s.GetStones(1).size(), 1u);
}

TEST_F(RulesTest, WorkedSuicideIsRejected) {
    BoardState s(2, 19);
    // The ring closes all four neighbours of (9, 9), while its own stones keep open cells outside.
    // Black would capture nothing there and have no liberty.
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}, Vec2{9, 10}}) s.AddStone(1, p, 1);
    BoardStatePtr next;
    EXPECT_FALSE(Place(s, 0, {9, 9}, next));
    EXPECT_EQ(next, nullptr);
}

TEST_F(RulesTest, OverlapIsJudgedAfterTheCapturesOfTheSameMove) {
    BoardStatePtr next;
    // (9, 9.6) is only 0.6 from the white stone at (9, 9), so the move can stand only because
    // white is removed before overlap is tested.
    ASSERT_TRUE(Place(WhiteNearlySurrounded(), 0, {9, 9.6f}, next)) << "lands on the stone it captures";
    EXPECT_TRUE(next->GetStones(1).empty());

    EXPECT_FALSE(Place(WhiteNearlySurrounded(), 0, {9, 9.5f}, next))
        << "black dominates the cell under the white stone, which therefore stays and overlaps";

    BoardState own(2, 19);
    own.AddStone(0, {5, 5}, 1);
    // A move does not capture the mover's own stones, so the one 0.5 away is still there when
    // overlap is tested.
    EXPECT_FALSE(Place(own, 0, {5.5f, 5}, next)) << "the mover's own stone counts too";
    EXPECT_TRUE(Place(own, 0, {6, 5}, next)) << "centres exactly 1 apart do not overlap";
}

TEST_F(RulesTest, LibertyLessChainOfAThirdPlayerFarAwayIsCaptured) {
    BoardState s(3, 19);
    AddEnclosed(s, 2, 1, {3, 3}); // red enclosed by white, built directly
    BoardStatePtr next;
    // Black plays far from both groups, so the red stone falls only because captures are looked
    // for on the whole board and not just around the new stone.
    ASSERT_TRUE(Place(s, 0, {15, 15}, next));
    EXPECT_TRUE(next->GetStones(2).empty());
    EXPECT_EQ(next->GetStones(1).size(), 4u);
}

TEST_F(RulesTest, MoverNeverCapturesItsOwnChainButMayCaptureIntoSuicide) {
    BoardState s(3, 19);
    AddEnclosed(s, 0, 1, {3, 3}); // black already without a liberty
    BoardStatePtr next;
    // Suicide is judged by the chain under the new stone, which has liberties at (15, 3), and not
    // by the enclosed black stone elsewhere.
    ASSERT_TRUE(Place(s, 0, {15, 3}, next));
    EXPECT_EQ(next->GetStones(0).size(), 2u) << "black's own liberty-less chain stays";

    // Black plays into white's eye: its chain has no liberty, but red's far chain is captured.
    BoardState t(3, 19);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}, Vec2{9, 10}}) t.AddStone(1, p, 1);
    // The ring around (9, 9) is the one that makes WorkedSuicideIsRejected fail; the red stone
    // without a liberty is all that turns the refusal into an accepted move.
    AddEnclosed(t, 2, 1, {15, 15});
    ASSERT_TRUE(Place(t, 0, {9, 9}, next)) << "a capturing move skips the suicide test";
    EXPECT_TRUE(next->GetStones(2).empty());
    EXPECT_EQ(next->GetStones(0).size(), 1u);
}

TEST_F(RulesTest, PositionPastTheLastLineIsPeekableButNotPlaceable) {
    const BoardState s(2, 19);
    BoardStatePtr peeked, placed;
    // 18.5 is below Size, 19, and so within range, yet it lies beyond the last line at 18.
    ASSERT_TRUE(s.PeekStonePlacement(0, {18.5f, 9}, peeked));
    EXPECT_FALSE(Place(s, 0, {18.5f, 9}, placed)) << "maps to no cell, so no chain under the stone";
}

TEST_F(RulesTest, PeekAddsOneStoneWithoutTestingRules) {
    BoardState s(2, 19);
    s.AddStone(0, {4, 4}, 1);
    BoardStatePtr next;
    ASSERT_TRUE(s.PeekStonePlacement(1, {4, 4}, next)) << "no overlap test";
    // Ids are counted across players: black's stone took 1, so white's first gets 2.
    EXPECT_EQ(next->GetStones(1)[0].id, 2);
    EXPECT_EQ(next->GetStones(1)[0].strength, 1.0f);
    EXPECT_EQ(s.GetStones(1).size(), 0u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int player;
        Vec2 p;
        float strength;
        const char* why;
    };
    // Coordinates must lie from 0 up to but not including Size, so 19 is out. NaN compares false
    // with everything, so a check written as p < 0 || p >= Size would let it through.
    const Case rejected[] = {
        {2, {1, 1}, 1, "player past the count"},  {-1, {1, 1}, 1, "negative player"},
        {0, {1, 1}, 0, "no strength"},            {0, {1, 1}, -2, "negative strength"},
        {0, {-0.01f, 1}, 1, "left of the board"}, {0, {1, 19}, 1, "at Size"},
        {0, {nan, 1}, 1, "not a number"},         {0, {1, std::numeric_limits<float>::infinity()}, 1, "infinite"},
        {0, {1, 1}, nan, "strength not a number"},
    };
    for (const Case& c : rejected) {
        EXPECT_FALSE(s.PeekStonePlacement(c.player, c.p, next, c.strength)) << c.why;
        // In the first round next still holds the state of the successful peek above, so this
        // shows that a refusal clears the output instead of leaving an old state in it.
        EXPECT_EQ(next, nullptr) << c.why;
        EXPECT_FALSE(Place(s, c.player, c.p, next, c.strength)) << c.why;
    }
}

TEST_F(RulesTest, MissingCallbackFailsBeforeAnythingElse) {
    const BoardState s(2, 19);
    const AnalysisCallbacks cb = AnalysisCallbacks::For(owned.get(), colours);
    BoardStatePtr next;
    for (int missing = 0; missing < 3; ++missing) {
        try {
            // Player 7 is invalid too, so getting the callback error shows that the callbacks are
            // tested before the player.
            s.TryPlaceStone(7, {1, 1}, missing == 0 ? nullptr : cb.getChainStats,
                            missing == 1 ? nullptr : cb.getChainLabelAtLogicalPosition,
                            missing == 2 ? nullptr : cb.getStoneChainLabels, next);
            ADD_FAILURE() << "callback " << missing;
        } catch (const engine::ArgumentNullError& e) {
            EXPECT_STREQ(e.what(), "BoardState.TryPlaceStone analysis callbacks must not be null.");
        }
    }
}

TEST(BoardRemoval, RemovesOnlyTheStoneExactlyAtThePosition) {
    BoardState s(3, 19);
    s.AddStone(1, {3, 3}, 1);
    // Ids follow the order of adding, so at (5, 5) player 0 holds 2 and 4 and player 2 holds 3.
    s.AddStone(0, {5, 5}, 1);
    s.AddStone(2, {5, 5}, 1); // same centre, only possible through AddStone
    s.AddStone(0, {5, 5}, 1);
    BoardStatePtr next;
    ASSERT_TRUE(s.TryRemoveStoneAtLogicalPosition({3, 3}, next));
    EXPECT_TRUE(next->GetStones(1).empty());
    EXPECT_EQ(s.GetStones(1).size(), 1u);

    // Equality is exact, with no tolerance: 0.01 beside the centre finds nothing. The state from
    // the removal above must be cleared from next.
    EXPECT_FALSE(s.TryRemoveStoneAtLogicalPosition({3.01f, 3}, next));
    EXPECT_EQ(next, nullptr);

    // Three stones share this centre but one call takes only one, id 2, leaving 4 and player 2's
    // stone.
    ASSERT_TRUE(s.TryRemoveStoneAtLogicalPosition({5, 5}, next));
    EXPECT_EQ(next->GetStones(0).size(), 1u) << "lowest player first";
    EXPECT_EQ(next->GetStones(0)[0].id, 4) << "then first in list order";
    EXPECT_EQ(next->GetStones(2).size(), 1u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vec2 p : {Vec2{-1, 3}, Vec2{3, 19}, Vec2{nan, 3}, Vec2{3, nan}})
        EXPECT_FALSE(s.TryRemoveStoneAtLogicalPosition(p, next));
}

TEST(BoardRulesCallbacks, ChainListsInAnyOrderDecideAlikeAndTheLastEntryOfARootCounts) {
    // Hand-made answers: the chain under the new stone (root 3) and another player's chain (root 9).
    const BoardState s(2, 19);
    // Answers root 3 for whatever position is asked, which puts the new stone in chain 3.
    const BoardState::ChainLabelAtFn labelAt = [](const BoardState&, Vec2) { return 3; };
    // Empty label lists suffice because no case captures anything: chain 9 has a liberty wherever
    // it is listed.
    const BoardState::StoneChainLabelsFn stoneLabels = [](const BoardState& b) {
        return std::vector<std::vector<std::int32_t>>(std::size_t(b.PlayerCount()));
    };
    struct Case {
        std::vector<ChainStat> chains;
        bool placed;
        const char* why;
    };
    // In each entry the first number is the root and the last says whether the chain has a
    // liberty. Only the entry for root 3 changes the outcome, and without one the move is refused.
    const Case cases[] = {
        {{{3, 0, 4, 1}, {9, 1, 5, 1}}, true, "in order, the stone's chain has a liberty"},
        {{{9, 1, 5, 1}, {3, 0, 4, 1}}, true, "the same in reverse order"},
        {{{9, 1, 5, 1}, {3, 0, 4, 0}}, false, "no liberty and no capture: suicide"},
        {{{3, 0, 4, 0}, {9, 1, 5, 1}, {3, 0, 4, 1}}, true, "of two entries for root 3 the last counts"},
        {{{3, 0, 4, 1}, {9, 1, 5, 1}, {3, 0, 4, 0}}, false, "likewise the other way round"},
        {{{9, 1, 5, 1}}, false, "no chain under the stone"},
    };
    for (const Case& c : cases) {
        const BoardState::ChainStatsFn stats = [&](const BoardState&) { return c.chains; };
        BoardStatePtr next;
        EXPECT_EQ(s.TryPlaceStone(0, {4, 4}, stats, labelAt, stoneLabels, next), c.placed) << c.why;
    }
}
