// One frame of a running two-player match on 19 lines with its screens (status rows, the
// free-placement label, the on-screen controls), on the GL device offscreen (llvmpipe without a
// GPU), 1280 x 720, 60 stones on the board:
//   BM_MatchScreenFrameStill   the pointer rests: input, the match, layout, the board and every
//                              canvas drawn, the frame read back so the drawing is counted;
//   BM_MatchScreenFrameHover   the pointer comes to a new intersection each frame: the same plus
//                              the preview's rule check and analysis.
// The *Headless variants run the same frames on the headless device (the drawing is batched and
// submitted but not rasterised): the game's own CPU time, without Mesa's software rasteriser,
// which on this machine does its work on the calling thread too.
// Run: build/release/bench/ScreensBench
#include "engine/gl/GlContext.h"
#include "engine/gl/GlDevice.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "match/GameManager.h"
#include "match/GameScene.h"
#include "match/Match.h"
#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"
#include "tesselinput/ScriptedPoster.h"
#include "ui/GameScreens.h"
#include "ui/UiRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using engine::Vec2;

// Posts the pointer under "Mouse" every frame while held, as the position pad does.
TesselInput::ScriptedPoster& AddPointer(engine::World& world) {
    return world.CreateObject("Pointer").AddComponent<TesselInput::ScriptedPoster>(
        "Mouse", TesselInput::ScriptedPoster::Stage::LateUpdate);
}

void RunMatchFrames(benchmark::State& state, bool hover, bool gl) {
    std::unique_ptr<engine::GlContext> context;
    if (gl) {
        context = engine::GlContext::CreateOffscreen({engine::GlApi::OpenGL33Core, 1280, 720});
        engine::GraphicsDevice::Install(std::make_unique<engine::GlDevice>(*context));
    } else if (auto* d = dynamic_cast<engine::HeadlessDevice*>(&engine::GraphicsDevice::Current())) {
        d->SetBackbufferSize({1280, 720});
    }
    engine::Resources::RestoreAll();
    game::BoardTemplates::Register();
    game::UiRegistry::Register();
    {
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::DeviceInput::Current().Reset();
        engine::DeviceInput::Current().SetScreenSize({1280, 720});
        world.RegisterScene(game::GameScene::Name, [](engine::World& w) {
            game::GameScene::Build(w, game::GameScene::Options{false});
            game::GameScreens::Build(w);
        });
        world.Start(game::GameScene::Name);
        auto& pointer = AddPointer(world);
        driver.Step();
        game::GameManager::SetMatchConfig({game::MatchMode::Traditional, 2, 19});
        game::GameManager::Instance()->StartMatch();
        for (int i = 0; i < 600 && !game::GameManager::Instance()->Match(); ++i) driver.Step();
        driver.Step(3);
        game::Board& board = *game::Board::Current();
        auto s = std::make_shared<game::BoardState>(2, 19);
        for (int i = 0; i < 60; ++i) s->AddStone(i % 2, {float((5 * i) % 19), float((5 * i) / 19 * 2 % 19)}, 1.0f);
        board.SetState(s);
        auto screenOf = [&](Vec2 logical) {
            const engine::Vec3 p = game::GameManager::Instance()->Camera()->WorldToScreenPoint(board.LogicalToWorldPosition(logical));
            return Vec2{p.x, p.y};
        };
        const Vec2 a = screenOf({1, 17});
        const Vec2 b = screenOf({2, 17});
        pointer.held = a;
        driver.Step(5); // glyphs rasterised, meshes made
        int frame = 0;
        for (auto _ : state) {
            if (hover) pointer.held = (frame++ % 2) ? a : b;
            driver.Step();
            if (gl) benchmark::DoNotOptimize(engine::GraphicsDevice::Current().ReadBackbuffer().front());
        }
    }
    engine::Resources::RestoreAll();
    if (gl) engine::GraphicsDevice::Install(nullptr);
    engine::DeviceInput::Current().Reset();
}

void BM_MatchScreenFrameStill(benchmark::State& state) { RunMatchFrames(state, false, true); }
void BM_MatchScreenFrameHover(benchmark::State& state) { RunMatchFrames(state, true, true); }
void BM_MatchScreenFrameStillHeadless(benchmark::State& state) { RunMatchFrames(state, false, false); }
void BM_MatchScreenFrameHoverHeadless(benchmark::State& state) { RunMatchFrames(state, true, false); }

BENCHMARK(BM_MatchScreenFrameStill)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MatchScreenFrameHover)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MatchScreenFrameStillHeadless)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MatchScreenFrameHoverHeadless)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
