/*
 * Checks that the marks on the stones differ by player, lie on that player's stones and follow the
 * board's state and its on/off switch. Each player has one object whose mesh holds a quad per
 * stone, so the test recovers the marked points from the vertices and compares them with the
 * board's own conversion of the logical positions.
 */
#include "presentation/StoneMarks.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;
using engine::Rgba;

namespace {

// The centres of the quads of a player's marks, in the board's local plane.
std::vector<engine::Vec2> MarkCentres(const StoneMarks& marks, int player) {
    std::vector<engine::Vec2> out;
    const engine::SceneObject* o = marks.PlayerObject(player);
    // No object and an inactive one both count as showing no marks.
    if (!o || !o->ActiveSelf()) return out;
    const auto& positions = o->GetComponent<engine::MeshHolder>()->SharedMesh()->Positions();
    // Four vertices make a quad, and vertices 0 and 2 are taken as opposite corners, so their
    // midpoint is the centre: corners (1, 1) and (3, 3) give (2, 2).
    for (std::size_t i = 0; i + 3 < positions.size(); i += 4)
        out.push_back({(positions[i].x + positions[i + 2].x) / 2, (positions[i].y + positions[i + 2].y) / 2});
    return out;
}

} // namespace

TEST(StoneMarks, EveryPlayersStonesCarryItsOwnMarkAndFollowTheShownState) {
    engine::World world;
    engine::HeadlessDriver driver{world};
    Board* board = world.Instantiate("Prefabs/Board")->GetComponent<Board>();
    auto* marks = board->Owner().GetComponent<StoneMarks>();
    ASSERT_NE(marks, nullptr) << "the board template adds them";
    const std::vector<Rgba> colours{Rgba(0.84f, 0.37f, 0, 1), Rgba(1, 1, 1, 1), Rgba(0, 0.45f, 0.7f, 1), Rgba(0, 0, 0, 1)};
    board->SetPlayerColors(colours);
    auto s = std::make_shared<BoardState>(4, 9);
    s->AddStone(0, {1, 1}, 1);
    s->AddStone(1, {2, 2}, 1);
    s->AddStone(2, {3, 3}, 1);
    s->AddStone(3, {4, 4}, 1);
    s->AddStone(0, {5, 5}, 1);
    board->SetState(s);
    driver.Step();
    EXPECT_FALSE(board->StoneMarksShown());
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(MarkCentres(*marks, p).empty()) << "off until asked for";

    board->SetStoneMarksShown(true);
    driver.Step();
    auto at = [&](engine::Vec2 logical) {
        const engine::Vec3 l = board->LogicalToLocalPosition(logical);
        return engine::Vec2{l.x, l.y};
    };
    // Player 0's centres are listed in the order its stones were added, because vectors compare
    // element by element.
    const std::vector<std::vector<engine::Vec2>> expected{{at({1, 1}), at({5, 5})}, {at({2, 2})}, {at({3, 3})}, {at({4, 4})}};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(MarkCentres(*marks, p), expected[std::size_t(p)]) << "player " << p;
        EXPECT_EQ(marks->PlayerMaterial(p)->GetFloat("_Shape"), float(p)) << "dot, ring, cross, square";
        EXPECT_EQ(marks->PlayerMaterial(p)->Color(), colours[std::size_t(p)]) << "the ink is chosen against the stone";
    }
    // A set drops duplicates, so a size of 4 means no two players share a mark.
    const std::set<StoneMark> distinct{StoneMarks::MarkOf(0), StoneMarks::MarkOf(1), StoneMarks::MarkOf(2), StoneMarks::MarkOf(3)};
    EXPECT_EQ(distinct.size(), 4u);

    BoardStatePtr fewer;
    ASSERT_TRUE(s->TryRemoveStoneAtLogicalPosition({5, 5}, fewer));
    board->SetState(fewer);
    driver.Step();
    EXPECT_EQ(MarkCentres(*marks, 0), (std::vector<engine::Vec2>{at({1, 1})})) << "a stone gone takes its mark";
    board->SetStoneMarksShown(false);
    // No frame is run first: switching off has to hide the marks at once.
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(MarkCentres(*marks, p).empty()) << "off again";
    // A plain TEST has no TearDown, so the shared resources are restored here.
    engine::Resources::RestoreAll();
}
