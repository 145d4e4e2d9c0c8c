/*
 * Checks that the last-move ring sits on the newest stone still on the board as moves are made,
 * undone, redone or passed. The tests compare board positions, while the marker gives a stone id,
 * so MarkedPoint looks the id up in the board's current state.
 */
#include "MatchTestSupport.h"

#include "presentation/LastMoveMarker.h"

using namespace game;
using engine::Vec2;
using match_testing::MatchTest;

namespace {

class MatchLastMoveTest : public MatchTest {
protected:
    // Dereferences the current board and its marker, so call it only after StartMatch.
    LastMoveMarker& Marker() const { return *Board().Owner().GetComponent<LastMoveMarker>(); }
    // The position of the stone the ring is on, if it is shown.
    std::optional<Vec2> MarkedPoint() const {
        const std::optional<std::int32_t> id = Marker().StoneId();
        if (!id) return std::nullopt;
        const BoardState& s = *Board().State();
        for (int p = 0; p < s.PlayerCount(); ++p)
            for (const StonePlacement& stone : s.GetStones(p))
                if (stone.id == *id) return stone.position;
        // An id absent from the state means a stale ring. The failure is recorded here, so that
        // the nullopt below is not mistaken for a hidden ring.
        ADD_FAILURE() << "the ring is on stone " << *id << ", which the board does not show";
        return std::nullopt;
    }
};

} // namespace

TEST_F(MatchLastMoveTest, TheRingFollowsEveryPlacementAndEveryMoveTakenBackOrPlayedAgain) {
    Match& m = StartMatch(MatchMode::Training, 2, 9);
    EXPECT_EQ(MarkedPoint(), std::nullopt) << "no stone yet";
    Click({2, 2});
    EXPECT_EQ(MarkedPoint(), (Vec2{2, 2}));
    Click({6, 5});
    EXPECT_EQ(MarkedPoint(), (Vec2{6, 5}));
    ASSERT_TRUE(m.Undo());
    driver.Step();
    EXPECT_EQ(MarkedPoint(), (Vec2{2, 2})) << "back with the move taken back";
    ASSERT_TRUE(m.Undo());
    driver.Step();
    EXPECT_EQ(MarkedPoint(), std::nullopt) << "the empty board again";
    ASSERT_TRUE(m.Redo());
    driver.Step();
    EXPECT_EQ(MarkedPoint(), (Vec2{2, 2})) << "and forward with the move played again";
    Click({4, 4});
    EXPECT_EQ(MarkedPoint(), (Vec2{4, 4}));
}

TEST_F(MatchLastMoveTest, APassLeavesTheRingOnTheLastStone) {
    StartMatch(MatchMode::Traditional, 2, 9);
    Click({3, 3});
    Pass();
    EXPECT_EQ(MarkedPoint(), (Vec2{3, 3}));
}
