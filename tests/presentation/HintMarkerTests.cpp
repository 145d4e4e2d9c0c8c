/*
 * Checks the life of a hint on the board: hidden at first, laid on a point in a player's colour,
 * and taken off when the board shows another position. The marker is a component that comes with
 * the board prefab, so the tests ask it for a hint directly and change positions through the
 * board, running a frame after each change.
 */
#include "presentation/HintMarker.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Rgba;
using engine::Vec2;

namespace {

class HintMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* o = world.Instantiate("Prefabs/Board");
        // A fatal failure in SetUp makes gtest skip the test body, so the body can use both
        // pointers unchecked.
        ASSERT_NE(o, nullptr);
        board = o->GetComponent<Board>();
        marker = o->GetComponent<HintMarker>();
        ASSERT_NE(marker, nullptr) << "the board template adds the marker";
        board->SetPlayerColors({Rgba(0.1f, 0.1f, 0.1f, 1), Rgba(0.9f, 0.2f, 0.2f, 1)});
        board->SetState(std::make_shared<BoardState>(2, 9));
        driver.Step();
    }
    void TearDown() override { engine::Resources::RestoreAll(); }

    engine::World world;
    engine::HeadlessDriver driver{world};
    Board* board = nullptr;
    HintMarker* marker = nullptr;
};

} // namespace

TEST_F(HintMarkerTest, ItLiesOnThePointInThePlayersColourUntilTheBoardShowsAnotherState) {
    EXPECT_FALSE(marker->Shown()) << "hidden until a hint";
    marker->Show({2, 6}, 1);
    driver.Step();
    ASSERT_TRUE(marker->Shown());
    EXPECT_EQ(marker->Position(), (Vec2{2, 6}));
    const engine::Vec3 local = marker->Object()->transform.LocalPosition();
    const engine::Vec3 expected = board->LogicalToLocalPosition({2, 6});
    EXPECT_FLOAT_EQ(local.x, expected.x);
    EXPECT_FLOAT_EQ(local.y, expected.y);
    // Nine lines leave eight gaps, so one gap, the width of a stone, is 1/8 of the board's side.
    EXPECT_FLOAT_EQ(marker->Object()->transform.LocalScale().x, 1.0f / 8.0f) << "one stone across on 9 lines";
    EXPECT_EQ(marker->Material()->Color(), Rgba(0.9f, 0.2f, 0.2f, 1)) << "the player's colour";

    // A copy with one more stone is a new state object; the hint is never cleared by hand.
    auto next = std::make_shared<BoardState>(*board->State());
    next->AddStone(0, {4, 4}, 1.0f);
    board->SetState(next);
    driver.Step();
    EXPECT_FALSE(marker->Shown()) << "a new position takes the hint off";
    EXPECT_EQ(marker->Position(), std::nullopt);
}
