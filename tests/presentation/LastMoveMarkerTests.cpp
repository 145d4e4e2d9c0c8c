/*
 * Checks which stone the last-move ring sits on, its colour and its size as the board goes from
 * state to state. With and Without derive new states by copying, so the stone ids carry on from
 * the state they came from and earlier states can be shown again. Show puts a state on the board
 * and runs a frame, after which ExpectOn compares the ring with the expected stone and point.
 */
#include "presentation/LastMoveMarker.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using engine::Rgba;
using engine::Vec2;

namespace {

class LastMoveMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* o = world.Instantiate("Prefabs/Board");
        ASSERT_NE(o, nullptr);
        board = o->GetComponent<Board>();
        marker = o->GetComponent<LastMoveMarker>();
        ASSERT_NE(marker, nullptr) << "the board template adds the marker";
        board->SetPlayerColors({Rgba(0.1f, 0.1f, 0.1f, 1), Rgba(0.9f, 0.9f, 0.9f, 1)});
    }
    void TearDown() override { engine::Resources::RestoreAll(); }

    // Shows `s` and runs a frame.
    void Show(BoardStatePtr s) {
        board->SetState(std::move(s));
        driver.Step();
    }

    // Copies first, so the state passed in stays as it was and can serve in several rows.
    static BoardStatePtr With(const BoardStatePtr& s, int player, Vec2 at) {
        auto next = std::make_shared<BoardState>(*s);
        next->AddStone(player, at, 1.0f);
        return next;
    }
    static BoardStatePtr Without(const BoardStatePtr& s, Vec2 at) {
        BoardStatePtr next;
        // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(s->TryRemoveStoneAtLogicalPosition(at, next));
        return next;
    }

    void ExpectOn(std::optional<std::int32_t> id, std::optional<Vec2> at, const char* what) {
        EXPECT_EQ(marker->StoneId(), id) << what;
        EXPECT_EQ(marker->Shown(), id.has_value()) << what;
        // Without a shown ring there is no place to compare; the two checks above have already
        // recorded any mismatch.
        if (!at || !marker->Shown()) return;
        // Compared in world space, where a greater z is nearer to the viewer above the board.
        const engine::Vec3 w = marker->Object()->transform.Position();
        const engine::Vec3 expected = board->LogicalToWorldPosition(*at);
        EXPECT_NEAR(w.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(w.y, expected.y, 1e-5f) << what;
        EXPECT_GT(w.z, expected.z) << what << ": over the stone";
    }

    engine::World world;
    engine::HeadlessDriver driver{world};
    Board* board = nullptr;
    LastMoveMarker* marker = nullptr;
};

} // namespace

TEST_F(LastMoveMarkerTest, RingSitsOnTheLastStonePlacedOfTheShownState) {
    const auto empty = std::make_shared<const BoardState>(2, 9);
    const auto one = With(empty, 0, {2, 2});
    const auto two = With(one, 1, {5, 6});
    struct Row {
        const char* what;
        BoardStatePtr shown;
        std::optional<std::int32_t> id;
        std::optional<Vec2> at;
    };
    // The rows run in order on one board, so each also tests the change from the row before.
    // Showing state one again puts the ring on stone 1, yet taking stone 2 off leaves the same
    // single stone and no ring: the ring follows the last placement a state records, not the
    // highest id left.
    const Row rows[] = {
        {"empty board", empty, std::nullopt, std::nullopt},
        {"first stone", one, 1, Vec2{2, 2}},
        {"second stone", two, 2, Vec2{5, 6}},
        {"second stone taken back", one, 1, Vec2{2, 2}},
        {"placed again", two, 2, Vec2{5, 6}},
        {"the last stone taken off", Without(two, {5, 6}), std::nullopt, std::nullopt},
        {"an older stone taken off", Without(two, {2, 2}), 2, Vec2{5, 6}},
        {"back to the empty board", empty, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        Show(r.shown);
        ExpectOn(r.id, r.at, r.what);
    }
}

TEST_F(LastMoveMarkerTest, RingTakesTheColourOfTheStonesPlayerAndIgnoresPreviews) {
    const auto one = With(std::make_shared<const BoardState>(2, 9), 1, {4, 4});
    Show(one);
    ASSERT_TRUE(marker->Shown());
    EXPECT_EQ(marker->Material()->Color(), Rgba(0.9f, 0.9f, 0.9f, 1));
    // The preview's added stone would be number 2; the ring has to stay on stone 1 of the shown
    // state.
    board->ShowPreview(With(one, 0, {1, 1}));
    driver.Step();
    ExpectOn(1, Vec2{4, 4}, "a preview leaves the ring where it was");
}

TEST_F(LastMoveMarkerTest, WithMoveNumbersTheRingGoesRoundTheNumberNearTheRim) {
    Show(With(std::make_shared<const BoardState>(2, 9), 0, {4, 4}));
    // Taken before the numbers go on, as the value that must come back when they go off.
    const float small = marker->Material()->GetFloat("_RingRadius");
    EXPECT_GT(small, 0.0f) << "the material file's radius";
    board->SetMoveNumbersShown(true);
    // No frame runs between the switch and this check, so the radius has to change within the call
    // itself.
    EXPECT_EQ(marker->Material()->GetFloat("_RingRadius"), LastMoveMarker::AroundNumberRadius);
    EXPECT_GT(LastMoveMarker::AroundNumberRadius, small);
    board->SetMoveNumbersShown(false);
    EXPECT_EQ(marker->Material()->GetFloat("_RingRadius"), small) << "back to its own size";
}
