// The match on the headless driver, in the game scene, 19 lines.
//   BM_MatchFrameCursorMoves      one whole frame in which the pointer has come to a new
//                                 intersection: input, ray, the rule check of the hovered move,
//                                 the preview's analysis and upload, stone and preview sync;
//                                 120 stones on the board.
//   BM_AcceptedPlacementFullBoard one accepted placement on a board with a stone on every
//                                 intersection but one: the callbacks' analyses, the capture,
//                                 the state change and the visuals.
// Run: build/release/bench/MatchBench
#include "engine/headless/HeadlessDriver.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "match/GameManager.h"
#include "match/GameScene.h"
#include "match/Match.h"
#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"
#include "tesselinput/ScriptedPoster.h"
#include "ui/UiRegistry.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using engine::Vec2;

// Posts the pointer under "Mouse" every frame while held, as the position pad does.
TesselInput::ScriptedPoster& AddPointer(engine::World& world) {
    return world.CreateObject("Pointer").AddComponent<TesselInput::ScriptedPoster>(
        "Mouse", TesselInput::ScriptedPoster::Stage::LateUpdate);
}

struct Game {
    engine::World world;
    engine::HeadlessDriver driver{world};
    TesselInput::ScriptedPoster* pointer = nullptr;

    explicit Game(game::MatchMode mode, int players) {
        if (auto* d = dynamic_cast<engine::HeadlessDevice*>(&engine::GraphicsDevice::Current()))
            d->SetBackbufferSize({640, 360});
        game::BoardTemplates::Register(); // the board and the match's screen, as in the game
        game::UiRegistry::Register();
        world.RegisterScene(game::GameScene::Name,
                            [](engine::World& w) { game::GameScene::Build(w, game::GameScene::Options{false}); });
        world.Start(game::GameScene::Name);
        pointer = &AddPointer(world);
        driver.Step();
        game::GameManager::SetMatchConfig({mode, players, 19});
        game::GameManager::Instance()->StartMatch();
        for (int i = 0; i < 600 && !Match(); ++i) driver.Step();
        driver.Step();
    }
    ~Game() {
        if (auto* d = dynamic_cast<engine::HeadlessDevice*>(&engine::GraphicsDevice::Current())) d->SetBackbufferSize({0, 0});
    }
    game::Match* Match() const { return game::GameManager::Instance()->Match(); }
    game::Board& Board() const { return *game::Board::Current(); }
    Vec2 ScreenOf(Vec2 logical) const {
        const engine::Vec3 s =
            game::GameManager::Instance()->Camera()->WorldToScreenPoint(Board().LogicalToWorldPosition(logical));
        return {s.x, s.y};
    }
};

void BM_MatchFrameCursorMoves(benchmark::State& st) {
    Game g(game::MatchMode::Traditional, 2);
    auto s = std::make_shared<game::BoardState>(2, 19);
    // 120 stones on every third intersection, the players alternating.
    for (int i = 0; i < 120; ++i) s->AddStone(i % 2, {float((3 * i) % 19), float((3 * i) / 19)}, 1.0f);
    g.Board().SetState(s);
    // Two empty intersections: each frame the cursor moves from one to the other.
    const Vec2 a{1, 1};
    const Vec2 b{2, 2};
    const Vec2 sa = g.ScreenOf(a);
    const Vec2 sb = g.ScreenOf(b);
    g.pointer->held = sa;
    g.driver.Step(3);
    if (!g.Board().HasPreview()) st.SkipWithError("no preview under the pointer");
    bool flip = false;
    for (auto _ : st) {
        g.pointer->held = flip ? sa : sb;
        flip = !flip;
        g.driver.Step();
    }
    if (!g.Board().HasPreview()) st.SkipWithError("the preview went away");
}
BENCHMARK(BM_MatchFrameCursorMoves)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AcceptedPlacementFullBoard(benchmark::State& st) {
    Game g(game::MatchMode::Training, 4);
    auto s = std::make_shared<game::BoardState>(4, 19);
    const Vec2 empty{9, 9};
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (Vec2(float(x), float(y)) != empty) s->AddStone((x / 2 + y / 2) % 4, {float(x), float(y)}, 1.0f);
    const game::BoardStatePtr full = s;
    g.Board().SetState(full);
    game::Match& m = *g.Match();
    m.Place(empty);
    if (!m.LastPlacementSucceed()) st.SkipWithError("the placement on the full board was refused");
    for (auto _ : st) {
        st.PauseTiming();
        g.Board().SetState(full);
        g.driver.Step(); // carries out the destruction of the captured stones' visuals
        st.ResumeTiming();
        m.Place(empty);
    }
    if (!m.LastPlacementSucceed()) st.SkipWithError("refused");
}
BENCHMARK(BM_AcceptedPlacementFullBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
