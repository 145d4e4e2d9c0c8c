/*
 * Drives a board through pairs of positions and checks when a stone leaving the board gets a short
 * fading effect of its own. The fixture builds the position before a capture and the one after it,
 * and each test feeds them to the board with Show, which also runs one frame. What the board then
 * made is read from the children of its stone root, where an effect object is found by its name
 * and stone id.
 */
#include "presentation/Board.h"

#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"
#include "tests/presentation/BoardInspector.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Rgba;
using engine::Vec2;

namespace {

class CaptureEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = world.Instantiate("Prefabs/Board")->GetComponent<Board>();
        board->SetPlayerColors({Rgba(0.1f, 0.1f, 0.1f, 1), Rgba(0.9f, 0.9f, 0.9f, 1)});
        // White's stone 1 at (4, 4) with black round it (stones 2..4).
        auto s = std::make_shared<BoardState>(2, 9);
        s->AddStone(1, {4, 4}, 1);
        for (Vec2 p : {Vec2{3, 4}, Vec2{5, 4}, Vec2{4, 3}}) s->AddStone(0, p, 1);
        // From here on this state is only read; the position after the capture starts from a copy,
        // so both stay available to the tests.
        before = s;
        // Black's stone 5 closes it; white's stone is gone.
        auto a = std::make_shared<BoardState>(*s);
        a->AddStone(0, {4, 5}, 1);
        a->RemoveStoneAt(1, 0);
        after = a;
        Show(before);
    }
    // The resources are static and outlive the fixture. gtest calls this before it destroys the
    // members, so the world still exists here.
    void TearDown() override { engine::Resources::RestoreAll(); }

    void Show(BoardStatePtr s) {
        board->SetState(std::move(s));
        driver.Step();
    }
    // Null when no child carries that name, which is how the tests see that an effect has ended.
    engine::SceneObject* Effect(int id) const {
        engine::SceneObject* root = BoardInspector(*board).StoneRoot();
        for (engine::SceneObject* c : root->Children())
            if (c->Name() == "CapturedStone" + std::to_string(id)) return c;
        return nullptr;
    }
    static float Alpha(engine::SceneObject* o) { return o->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Color().a; }

    engine::World world;
    engine::HeadlessDriver driver{world};
    Board* board = nullptr;
    BoardStatePtr before;
    BoardStatePtr after;
};

} // namespace

TEST_F(CaptureEffectTest, ACapturedStoneFadesAndShrinksAwayWhileTheBoardAlreadyShowsTheNewPosition) {
    // Read before the capture, because the stone's visual is gone once the new position shows.
    const engine::Vec3 fullScale = BoardInspector(*board).StoneVisual(1)->transform.LocalScale();
    Show(after);
    EXPECT_EQ(board->State(), after) << "the position is the new one at once";
    EXPECT_EQ(BoardInspector(*board).StoneVisual(1), nullptr) << "no stone visual of the captured stone";
    EXPECT_EQ(board->CapturedStoneIds(), (std::vector<int>{1}));
    engine::SceneObject* effect = Effect(1);
    ASSERT_NE(effect, nullptr);
    const engine::Vec3 at = effect->transform.LocalPosition();
    EXPECT_EQ(Vec2(at.x, at.y), Vec2(board->LogicalToLocalPosition({4, 4}).x, board->LogicalToLocalPosition({4, 4}).y));
    driver.Step(8); // about half of 0.3 s
    // Looked up afresh so that the pointer held from before the 8 frames is used only while the
    // effect still exists.
    ASSERT_NE(Effect(1), nullptr);
    EXPECT_LT(Alpha(effect), 0.9f);
    EXPECT_GT(Alpha(effect), 0.1f);
    EXPECT_LT(effect->transform.LocalScale().x, fullScale.x);
    EXPECT_NE(effect->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(),
              BoardInspector(*board).StoneTransparentMaterial(1))
        << "its own material: a preview's transparent stones keep theirs";
    // With the frame run by Show this makes 1 + 8 + 12 = 21 frames since the capture.
    driver.Step(12);
    EXPECT_EQ(Effect(1), nullptr) << "gone after 0.3 s";
    EXPECT_TRUE(board->CapturedStoneIds().empty());
}

TEST_F(CaptureEffectTest, NoEffectWhenAStoneGoesWithoutAPlacement) {
    struct Row {
        const char* what;
        BoardStatePtr from;
        BoardStatePtr to;
    };
    BoardStatePtr removed;
    ASSERT_TRUE(before->TryRemoveStoneAtLogicalPosition({3, 4}, removed));
    const Row rows[] = {
        {"a move taken back", after, before},
        {"a training removal", before, removed},
    };
    for (const Row& r : rows) {
        Show(r.from);
        // Showing the first row's start is itself a capture. Thirty frames outlast its effect, so
        // the check below sees only what the second change causes.
        driver.Step(30);
        Show(r.to);
        EXPECT_TRUE(board->CapturedStoneIds().empty()) << r.what;
    }
}

TEST_F(CaptureEffectTest, AnUndoDuringTheEffectEndsItAndTheStoneStandsAgain) {
    Show(after);
    ASSERT_NE(Effect(1), nullptr);
    Show(before);
    EXPECT_EQ(Effect(1), nullptr);
    ASSERT_NE(BoardInspector(*board).StoneVisual(1), nullptr);
    driver.Step();
    int captured = 0;
    // Counts by prefix, so a leftover for any stone id would be found, not just one for stone 1.
    for (engine::SceneObject* c : BoardInspector(*board).StoneRoot()->Children()) captured += c->Name().starts_with("CapturedStone");
    EXPECT_EQ(captured, 0) << "nothing left over";
    // White's stone and the three black ones; black's closing stone 5 is gone again.
    EXPECT_EQ(BoardInspector(*board).StoneVisualIds().size(), 4u);
}
