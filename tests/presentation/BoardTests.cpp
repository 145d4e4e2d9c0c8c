/*
 * Tests the board component from creation to destruction: its display and grid materials, the
 * stone visuals, the preview, the coordinate mapping and the warnings for missing resources.
 * Boards come from the prefab or are put together by hand, get colours and states, and are read
 * back through BoardInspector. Colours reach the display material through a refresh, so several
 * tests set a new colour and then look at the material to learn whether a call refreshed.
 * Destroyed objects disappear at the end of a frame, which is why those tests step the driver.
 */
#include "presentation/Board.h"

#include "BoardInspector.h"

#include "board/BoardUtility.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

namespace {

class BoardTest : public ::testing::Test {
protected:
    // Some tests remove templates from the shared Resources. Restoring them here also covers a
    // test that an ASSERT ended early, so the next one starts with the full set.
    void TearDown() override { engine::Resources::RestoreAll(); }

    Board& MakeBoard() {
        engine::SceneObject* o = world.Instantiate("Prefabs/Board");
        // ASSERT_NE works only in functions that return void, so this helper reports with
        // EXPECT_NE.
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Board>();
    }

    // Stones get ids from 1 in list order, and the tests use those ids to find the visuals.
    static BoardStatePtr StateWith(int players, int size, std::initializer_list<std::pair<int, Vec2>> stones) {
        auto s = std::make_shared<BoardState>(players, size);
        for (const auto& [p, at] : stones) s->AddStone(p, at, 1.0f);
        return s;
    }

    static void ExpectColor(const engine::Material& m, const std::string& name, Rgba expected) {
        EXPECT_EQ(m.GetColor(name), expected) << name;
    }

    // Declared before the driver, which refers to it: members are destroyed in reverse order, so
    // the world outlives the driver.
    engine::World world;
    engine::HeadlessDriver driver{world};
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-6f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6f) << what;
}

} // namespace

TEST_F(BoardTest, StateBeforeAnySetStateIsATwoPlayerNineteenLineBoardKeptFromThenOn) {
    Board& board = MakeBoard();
    BoardStatePtr first = board.State();
    EXPECT_EQ(first->PlayerCount(), 2);
    EXPECT_EQ(first->Size(), 19.0f);
    // Compares pointers, so a default state made anew on each read would fail even with equal
    // contents.
    EXPECT_EQ(board.State(), first) << "the same object on every read";
}

TEST_F(BoardTest, CreationMakesCurrentInitialisedCachesAndOwnDisplayMaterial) {
    Board& board = MakeBoard();
    EXPECT_EQ(Board::Current(), &board);
    ASSERT_NE(board.Caches(), nullptr);
    EXPECT_TRUE(board.Caches()->isInitialized);
    ASSERT_NE(BoardInspector(board).DisplayMaterial(), nullptr);
    EXPECT_EQ(BoardInspector(board).Renderer()->SharedMaterial().get(), BoardInspector(board).DisplayMaterial()) << "the renderer draws the board's own copy";
    auto loaded = engine::Resources::Load<engine::Material>(Board::DisplayMaterialPath);
    EXPECT_NE(BoardInspector(board).DisplayMaterial(), loaded.get()) << "a copy, not the loaded template";
    ASSERT_NE(BoardInspector(board).StoneRoot(), nullptr);
    EXPECT_EQ(BoardInspector(board).StoneRoot()->Name(), "Stones");
    EXPECT_EQ(BoardInspector(board).StoneRoot()->Parent(), &board.Owner());
}

TEST_F(BoardTest, TwoColoursLeaveIndicesTwoAndThreeMagentaAndFiveColoursFeedOnlyFour) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0.1f, 0.2f, 0.3f, 1), Rgba(0.9f, 0.8f, 0.7f, 1)});
    board.SetState(std::make_shared<BoardState>(2, 19));
    const engine::Material& m = *BoardInspector(board).DisplayMaterial();
    ExpectColor(m, "_PlayerColor0", Rgba(0.1f, 0.2f, 0.3f, 1));
    ExpectColor(m, "_PlayerColor1", Rgba(0.9f, 0.8f, 0.7f, 1));
    ExpectColor(m, "_PlayerColor2", Rgba(1, 0, 1, 1));
    ExpectColor(m, "_PlayerColor3", Rgba(1, 0, 1, 1));
    EXPECT_EQ(m.GetFloat("_Threshold"), 0.5f);
    EXPECT_EQ(m.GetTexture("_DistributionMap"), board.Caches()->distributionMap.get());

    // One colour more than the display has parameters for. The loop below checks the first four,
    // and the lookup after it shows that no fifth parameter was added.
    const std::vector<Rgba> five{Rgba(1, 0, 0, 1), Rgba(0, 1, 0, 1), Rgba(0, 0, 1, 1), Rgba(1, 1, 0, 1), Rgba(0, 1, 1, 1)};
    board.SetPlayerColors(five);
    board.RefreshRendering();
    for (int i = 0; i < 4; ++i) ExpectColor(m, fmt::format("_PlayerColor{}", i), five[std::size_t(i)]);
    EXPECT_EQ(m.FindParameter("_PlayerColor4"), nullptr);
}

TEST_F(BoardTest, FewerColoursAfterMoreTurnTheUnusedIndicesBackToMagenta) {
    Board& board = MakeBoard();
    const std::vector<Rgba> four{Rgba(1, 0, 0, 1), Rgba(0, 1, 0, 1), Rgba(0, 0, 1, 1), Rgba(1, 1, 0, 1)};
    board.SetPlayerColors(four);
    board.RefreshRendering();
    const engine::Material& m = *BoardInspector(board).DisplayMaterial();
    ExpectColor(m, "_PlayerColor3", four[3]); // not the asset's default: the loop set it
    // A refresh has to write the unused indices as well. If it wrote just the two given colours,
    // indices 2 and 3 would stay blue and yellow from the round before.
    board.SetPlayerColors({four[0], four[1]});
    board.RefreshRendering();
    ExpectColor(m, "_PlayerColor0", four[0]);
    ExpectColor(m, "_PlayerColor1", four[1]);
    ExpectColor(m, "_PlayerColor2", Rgba(1, 0, 1, 1));
    ExpectColor(m, "_PlayerColor3", Rgba(1, 0, 1, 1));
}

TEST_F(BoardTest, WithoutColoursTheDisplayGetsBlackAndWhite) {
    Board& board = MakeBoard();
    driver.Step(); // first run: RefreshRendering
    const engine::Material& m = *BoardInspector(board).DisplayMaterial();
    ExpectColor(m, "_PlayerColor0", Rgba(0, 0, 0, 1));
    ExpectColor(m, "_PlayerColor1", Rgba(1, 1, 1, 1));
    ExpectColor(m, "_PlayerColor2", Rgba(1, 0, 1, 1));
    // The black and white pair is a fallback for the display and is not stored as the players'
    // colours, so the count stays 0.
    EXPECT_EQ(board.PlayerCount(), 0);
}

TEST_F(BoardTest, RefreshWithAbsentStateOrUninitialisedCachesChangesNoParameter) {
    Board& board = MakeBoard();
    // Writes the black fallback as a known start. The grey set next must not reach the display
    // through either of the two refreshes that follow.
    board.RefreshRendering();
    board.SetPlayerColors({Rgba(0.5f, 0.5f, 0.5f, 1), Rgba(1, 1, 1, 1)});
    board.RefreshRendering(nullptr);
    ExpectColor(*BoardInspector(board).DisplayMaterial(), "_PlayerColor0", Rgba(0, 0, 0, 1));
    // With the caches disposed, the refresh has to give up before it writes the colours, not just
    // skip the map.
    BoardUtility::Dispose(board.Caches());
    board.RefreshRendering();
    ExpectColor(*BoardInspector(board).DisplayMaterial(), "_PlayerColor0", Rgba(0, 0, 0, 1));
}

TEST_F(BoardTest, ClearPreviewWithoutPreviewDoesNotRenderButShowPreviewOfNothingAlwaysDoes) {
    Board& board = MakeBoard();
    board.RefreshRendering();
    // Colours reach the display only through a refresh, so they show whether one ran.
    board.SetPlayerColors({Rgba(0.5f, 0.5f, 0.5f, 1), Rgba(1, 1, 1, 1)});
    board.ClearPreview();
    ExpectColor(*BoardInspector(board).DisplayMaterial(), "_PlayerColor0", Rgba(0, 0, 0, 1));
    board.ShowPreview(nullptr);
    EXPECT_FALSE(board.HasPreview());
    ExpectColor(*BoardInspector(board).DisplayMaterial(), "_PlayerColor0", Rgba(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(BoardTest, SetStateDuringPreviewRemovesPreviewStonesAtOnceAndKeepsTheFlag) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    BoardStatePtr shown = StateWith(2, 19, {{0, {3, 3}}});
    board.SetState(shown);
    BoardStatePtr preview;
    // Leaves the shown state as it is and returns the result in preview, where the new stone gets
    // id 2 after the existing 1.
    ASSERT_TRUE(shown->PeekStonePlacement(1, {5, 5}, preview));
    board.ShowPreview(preview);
    EXPECT_TRUE(board.HasPreview());
    // Stone 1 is in both states and keeps its normal visual; a preview visual is made just for the
    // id that the shown state lacks.
    ASSERT_EQ(BoardInspector(board).PreviewStoneVisualIds(), std::vector<int>{2});
    // A Ref reads as null once its object is destroyed, so it can still be tested after the frame
    // that removes the stone.
    engine::Ref<engine::SceneObject> previewStone = BoardInspector(board).PreviewStoneVisual(2);
    EXPECT_EQ(previewStone->Name(), "PreviewStone2");

    board.SetState(shown);
    EXPECT_TRUE(BoardInspector(board).PreviewStoneVisualIds().empty()) << "gone at once";
    EXPECT_TRUE(previewStone->DestroyRequested());
    EXPECT_TRUE(board.HasPreview()) << "SetState leaves the flag";

    // ClearPreview renders only while the flag is set, so this new red arriving on the display
    // confirms that SetState left the flag on.
    board.SetPlayerColors({Rgba(0.25f, 0, 0, 1), Rgba(1, 1, 1, 1)});
    board.ClearPreview();
    EXPECT_FALSE(board.HasPreview());
    ExpectColor(*BoardInspector(board).DisplayMaterial(), "_PlayerColor0", Rgba(0.25f, 0, 0, 1)); // ClearPreview re-rendered
    driver.Step();
    EXPECT_FALSE(previewStone) << "destroyed at the end of the frame";
}

TEST_F(BoardTest, StoneVisualsAreKeptByIdAcrossStates) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    auto first = std::make_shared<BoardState>(2, 19);
    first->AddStone(0, {1, 1}, 1); // id 1
    first->AddStone(1, {2, 2}, 1); // id 2
    first->AddStone(0, {3, 3}, 1); // id 3
    board.SetState(first);
    ASSERT_EQ(BoardInspector(board).StoneVisualIds(), (std::vector<int>{1, 2, 3}));
    engine::Ref<engine::SceneObject> one = BoardInspector(board).StoneVisual(1);
    engine::Ref<engine::SceneObject> two = BoardInspector(board).StoneVisual(2);
    engine::Ref<engine::SceneObject> three = BoardInspector(board).StoneVisual(3);
    EXPECT_EQ(one->Name(), "Stone1");
    EXPECT_EQ(one->Parent(), BoardInspector(board).StoneRoot());

    // The copy keeps the stone ids and continues the numbering, so the stone added below gets 4
    // and the freed 2 is not used again.
    auto next = std::make_shared<BoardState>(*first);
    // The arguments are the player and the index in that player's own list, not the stone id:
    // player 1 has one stone, id 2, at index 0.
    next->RemoveStoneAt(1, 0);
    next->AddStone(0, {4, 4}, 1); // ids 1, 3, 4
    board.SetState(next);

    EXPECT_EQ(BoardInspector(board).StoneVisualIds(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(BoardInspector(board).StoneVisual(1), one.Get()) << "id 1 keeps its object";
    EXPECT_EQ(BoardInspector(board).StoneVisual(3), three.Get()) << "id 3 keeps its object";
    EXPECT_TRUE(two->DestroyRequested()) << "id 2 is destroyed";
    EXPECT_EQ(BoardInspector(board).StoneVisual(4)->Name(), "Stone4");
    ExpectNear(BoardInspector(board).StoneVisual(4)->transform.LocalPosition(), Vec3(4.0f / 18 - 0.5f, 4.0f / 18 - 0.5f, 0), "placed");
    EXPECT_EQ(BoardInspector(board).StoneVisual(4)->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(), BoardInspector(board).StoneMaterial(0));
    driver.Step();
    EXPECT_FALSE(two);
}

TEST_F(BoardTest, StoneScaleIsOneLogicalUnit) {
    struct Case {
        int size;
        float scale;
    };
    // The scale is 1 / (size - 1), the gap between two lines: 1 / 18 for 19 lines. Size 1 has no
    // gap and would divide by zero, so it gets 1 like size 2.
    for (const Case c : {Case{19, 1.0f / 18}, Case{9, 1.0f / 8}, Case{2, 1.0f}, Case{1, 1.0f}}) {
        Board& board = MakeBoard();
        board.SetState(std::make_shared<BoardState>(2, c.size));
        EXPECT_EQ(BoardInspector(board).StoneLocalScale(), Vec3(c.scale, c.scale, c.scale)) << "size " << c.size;
    }
}

TEST_F(BoardTest, PreviewOfACaptureShowsOneTransparentStoneAndKeepsTheCapturedVisuals) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    auto shown = std::make_shared<BoardState>(2, 19);
    shown->AddStone(1, {9, 9}, 1);   // 1
    shown->AddStone(1, {9, 10}, 1);  // 2
    shown->AddStone(0, {8, 9}, 1);   // 3
    board.SetState(shown);
    // The previewed state: both white stones captured, one black stone added.
    auto preview = std::make_shared<BoardState>(*shown);
    // Removes the higher index first, since taking out index 0 would move the other stone down to
    // it.
    preview->RemoveStoneAt(1, 1);
    preview->RemoveStoneAt(1, 0);
    preview->AddStone(0, {10, 9}, 1); // 4
    board.ShowPreview(preview);
    EXPECT_EQ(BoardInspector(board).PreviewStoneVisualIds(), std::vector<int>{4});
    // A preview adds visuals and takes none away, so ending it does not have to bring captured
    // stones back.
    EXPECT_EQ(BoardInspector(board).StoneVisualIds(), (std::vector<int>{1, 2, 3})) << "captured stones stay until SetState";
    EXPECT_EQ(BoardInspector(board).PreviewStoneVisual(4)->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(),
              BoardInspector(board).StoneTransparentMaterial(0));
}

TEST_F(BoardTest, TransparentMaterialsTakeThePlayersColourAndTheTemplatesAlpha) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0.2f, 0.4f, 0.6f, 1), Rgba(1, 1, 1, 1)});
    // Read from the loaded template, so the test follows the asset if its alpha changes. The
    // opaque material below takes the player's own alpha of 1.
    const float alpha = engine::Resources::Load<engine::Material>(Board::StoneTransparentMaterialPath)->Color().a;
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(BoardInspector(board).StoneTransparentMaterial(0)->Color(), Rgba(0.2f, 0.4f, 0.6f, alpha));
    EXPECT_EQ(BoardInspector(board).StoneMaterial(0)->Color(), Rgba(0.2f, 0.4f, 0.6f, 1));
    // Two colours give the indices 0 and 1. An index on either side of that range yields null and
    // must not reach into the array.
    EXPECT_EQ(BoardInspector(board).StoneMaterial(2), nullptr);
    EXPECT_EQ(BoardInspector(board).StoneMaterial(-1), nullptr);
}

TEST_F(BoardTest, NewColourCountRemakesMaterialsSameCountRecoloursInPlace) {
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    board.SetState(StateWith(2, 19, {{0, {3, 3}}}));
    const engine::Material* before = BoardInspector(board).StoneMaterial(0);
    board.SetPlayerColors({Rgba(0.3f, 0, 0, 1), Rgba(0, 0.3f, 0, 1)});
    EXPECT_EQ(BoardInspector(board).StoneMaterial(0), before) << "recoloured in place";
    // The visual shares the material object, so recolouring it in place changes stones already on
    // the board without touching them.
    EXPECT_EQ(BoardInspector(board).StoneVisual(1)->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Color(), Rgba(0.3f, 0, 0, 1));
    const engine::Material* transparentBefore = BoardInspector(board).StoneTransparentMaterial(0);
    board.SetPlayerColors({Rgba(1, 0, 0, 1), Rgba(0, 1, 0, 1), Rgba(0, 0, 1, 1)});
    EXPECT_EQ(BoardInspector(board).StoneMaterialCount(), 3u);
    EXPECT_NE(BoardInspector(board).StoneMaterial(0), before) << "a new array for a new count";
    EXPECT_NE(BoardInspector(board).StoneTransparentMaterial(0), transparentBefore);
    // A remade material does not reach existing stones by itself. The visual of stone 1 has to be
    // given the new one, or it would go on drawing with the old.
    EXPECT_EQ(BoardInspector(board).StoneVisual(1)->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(), BoardInspector(board).StoneMaterial(0));
}

TEST_F(BoardTest, MissingStoneTemplateWarnsOncePerBoardAndMakesNoVisuals) {
    engine::Resources::Remove(Board::StonePrefabPath);
    engine::LogCapture log;
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    auto s = std::make_shared<BoardState>(2, 19);
    // Five stones, then a second state and a preview, give many chances to miss the template. A
    // warning per stone or per call would push the count above one.
    for (int i = 0; i < 5; ++i) s->AddStone(i % 2, {float(i * 2), 1}, 1);
    board.SetState(s);
    board.SetState(std::make_shared<BoardState>(*s));
    BoardStatePtr preview;
    ASSERT_TRUE(s->PeekStonePlacement(0, {9, 9}, preview));
    board.ShowPreview(preview);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Models/Stone'"), 1);
    EXPECT_TRUE(BoardInspector(board).StoneVisualIds().empty());
    EXPECT_TRUE(BoardInspector(board).PreviewStoneVisualIds().empty());
    MakeBoard().SetState(s);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Models/Stone'"), 2) << "once per board";
}

TEST_F(BoardTest, MissingStoneMaterialWarnsOnceAndStonesKeepTheTemplatesMaterial) {
    engine::Resources::Remove(Board::StoneMaterialPath);
    engine::LogCapture log;
    Board& board = MakeBoard();
    board.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    board.SetState(StateWith(2, 19, {{0, {3, 3}}, {1, {5, 5}}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Board stone material not found in Resources at 'Materials/Stone'."), 1);
    // Counts records of every level, so nothing else may be logged beside the one warning.
    EXPECT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(BoardInspector(board).StoneVisualIds().size(), 2u);
    EXPECT_EQ(BoardInspector(board).StoneMaterialCount(), 0u);
}

TEST_F(BoardTest, GridParametersFollowTheRoundedBoardSize) {
    struct Case {
        int size;
        float boardSize;
        float starEdgeOffset;
    };
    // The rows sit on both sides of each change: the star offset is 1 at size 4 and 2 at 5, then 2
    // at 10 and 3 at 11. Sizes 0 and 1 are raised to 2 for the grid.
    for (const Case c : {Case{19, 19, 3}, Case{9, 9, 2}, Case{4, 4, 1}, Case{1, 2, 1}, Case{0, 2, 1}, Case{11, 11, 3},
                         Case{10, 10, 2}, Case{5, 5, 2}}) {
        Board& board = MakeBoard();
        board.SetState(std::make_shared<BoardState>(2, c.size));
        ASSERT_NE(BoardInspector(board).GridMaterial(), nullptr);
        EXPECT_EQ(BoardInspector(board).GridMaterial()->GetFloat("_BoardSize"), c.boardSize) << "size " << c.size;
        EXPECT_EQ(BoardInspector(board).GridMaterial()->GetFloat("_StarEdgeOffset"), c.starEdgeOffset) << "size " << c.size;
    }
}

TEST_F(BoardTest, GridObjectDrawsTheBoardsOwnMeshWithoutShadowsOnTheBoardsLayer) {
    auto& o = world.CreateObject("Board");
    // Set before the Board is added, because the grid and the stone root take the layer when the
    // board creates them.
    o.SetLayer(5);
    // Built by hand and not from the prefab, so the test holds the mesh pointer that it compares
    // with the grid's.
    auto mesh = std::make_shared<engine::Mesh>();
    o.AddComponent<engine::MeshHolder>(mesh);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    Board& board = o.AddComponent<Board>(&r);
    engine::SceneObject* grid = BoardInspector(board).GridObject();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Name(), "BoardGrid");
    EXPECT_EQ(grid->Parent(), &o);
    EXPECT_EQ(grid->Layer(), 5);
    EXPECT_EQ(BoardInspector(board).StoneRoot()->Layer(), 5);
    EXPECT_EQ(grid->transform.LocalPosition(), Vec3());
    EXPECT_EQ(grid->GetComponent<engine::MeshHolder>()->SharedMesh(), mesh) << "the same mesh, not a copy";
    auto* gridRenderer = grid->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(gridRenderer->CastShadows());
    EXPECT_FALSE(gridRenderer->ReceiveShadows());
    EXPECT_EQ(gridRenderer->SharedMaterial().get(), BoardInspector(board).GridMaterial());
}

TEST_F(BoardTest, NoMeshHolderOrNoMeshOrNoGridMaterialGivesNoGridAndOneWarning) {
    struct Case {
        const char* what;
        bool holder;
        bool mesh;
        bool material;
        const char* warning;
    };
    for (const Case c : {Case{"no holder", false, false, true, "needs a MeshHolder"},
                         Case{"no mesh", true, false, true, "has no shared mesh"},
                         Case{"no material", true, true, false, "Board grid material not found in Resources at 'Materials/BoardGrid'."}}) {
        // Undoes a removal from an earlier round, so each case lacks just the one thing it names,
        // whatever the order of the rows.
        engine::Resources::RestoreAll();
        if (!c.material) engine::Resources::Remove(Board::GridMaterialPath);
        // Capturing has to start before the Board is added, since the warning comes while the
        // board is being created.
        engine::LogCapture log;
        auto& o = world.CreateObject("Board");
        if (c.holder) o.AddComponent<engine::MeshHolder>(c.mesh ? std::make_shared<engine::Mesh>() : nullptr);
        // No renderer is passed and the object has none. The warning count of exactly one also
        // shows that this alone is not reported.
        Board& board = o.AddComponent<Board>();
        EXPECT_EQ(BoardInspector(board).GridObject(), nullptr) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1) << c.what;
        board.SetState(std::make_shared<BoardState>(2, 9)); // works without a grid
    }
}

TEST_F(BoardTest, LogicalAndWorldPositionsMapBothWays) {
    Board& board = MakeBoard();
    board.SetState(std::make_shared<BoardState>(2, 19));
    // 9 / 18 - 0.5 is 0 on both axes, and the prefab stands untransformed at the origin, so local
    // and world positions agree.
    ExpectNear(board.LogicalToWorldPosition({9, 9}), Vec3(0, 0, 0), "(9, 9) is the centre");
    ExpectNear(board.LogicalToWorldPosition({0, 18}), Vec3(-0.5f, 0.5f, 0), "(0, 18) is the top-left corner");

    engine::Transform& t = board.Owner().transform;
    // Moves, tilts and doubles the board, so the way there and back passes only if both
    // conversions apply the full transform.
    t.SetPosition({1, 2, 3});
    t.SetRotation(engine::Quat::Euler({-60, 0, 15}));
    t.SetLocalScale({2, 2, 2});
    const Vec3 w = board.LogicalToWorldPosition({4, 13});
    const Vec2 back = board.WorldToLogicalPosition(w);
    EXPECT_NEAR(back.x, 4, 1e-4f);
    EXPECT_NEAR(back.y, 13, 1e-4f);
    // Goes 0.7 units along the board's own normal, tilted with it. The local z is dropped, so the
    // logical position does not change.
    const Vec2 above = board.WorldToLogicalPosition(w + t.TransformDirection({0, 0, 1}) * 0.7f);
    EXPECT_NEAR(above.x, 4, 1e-4f) << "a point above the board maps to its foot";
    EXPECT_NEAR(above.y, 13, 1e-4f);
    // Local 0.75 becomes (0.75 + 0.5) * 18 = 22.5, and -0.6 becomes (-0.6 + 0.5) * 18 = -1.8, both
    // outside the range 0 to 18.
    const Vec2 beyond = board.WorldToLogicalPosition(t.TransformPoint({0.75f, -0.6f, 0}));
    EXPECT_GT(beyond.x, 18);
    EXPECT_LT(beyond.y, 0) << "not clamped";
}

TEST_F(BoardTest, DestructionTakesDownWhatTheBoardMadeAndCurrentReadsAbsent) {
    Board& first = MakeBoard();
    first.SetPlayerColors({Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1)});
    first.SetState(StateWith(2, 19, {{0, {3, 3}}}));
    engine::Ref<engine::SceneObject> grid = BoardInspector(first).GridObject();
    engine::Ref<engine::SceneObject> stone = BoardInspector(first).StoneVisual(1);
    engine::Ref<engine::SceneObject> root = BoardInspector(first).StoneRoot();
    // A weak pointer watches the material without keeping it alive. A shared one would own it and
    // hide whether the board let go.
    std::weak_ptr<const engine::Material> display = BoardInspector(first).Renderer()->SharedMaterial();
    world.Destroy(first.Owner());
    driver.Step();
    EXPECT_EQ(Board::Current(), nullptr);
    EXPECT_FALSE(grid);
    EXPECT_FALSE(stone);
    EXPECT_FALSE(root);
    EXPECT_TRUE(display.expired()) << "the display material instance is gone";
    EXPECT_NE(engine::Resources::Load<engine::Material>(Board::DisplayMaterialPath), nullptr) << "loaded assets stay";

    // A board made after the first is gone becomes current in its turn, so the absent reading is
    // not final.
    Board& second = MakeBoard();
    EXPECT_EQ(Board::Current(), &second);
}

TEST_F(BoardTest, DisposedCachesLeaveTheDisplayWithoutADistributionMapToRead) {
    Board& board = MakeBoard();
    driver.Step(); // the first refresh feeds the map to the display
    ASSERT_NE(BoardInspector(board).DisplayMaterial()->GetTexture("_DistributionMap"), nullptr);
    BoardUtility::Dispose(board.Caches());
    // Read before any refresh or frame: the material reports null as soon as the caches are
    // disposed, so it does not keep the map alive.
    EXPECT_EQ(BoardInspector(board).DisplayMaterial()->GetTexture("_DistributionMap"), nullptr) << "the map went with the caches";
    // Neither a refresh nor a whole frame may put the disposed map back on the display.
    board.RefreshRendering();
    driver.Step();
    EXPECT_EQ(BoardInspector(board).DisplayMaterial()->GetTexture("_DistributionMap"), nullptr);
}
