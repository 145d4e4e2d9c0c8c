// One ShowPreview on a 120-stone board, headless: the analysis of the candidate, the texture
// uploads and the stone and preview synchronisation. The move numbers and stone marks written
// again for a full 19-line board (361 stones), as after every placement with both on.
// Run: build/release/bench/PresentationBench
#include "engine/headless/HeadlessDriver.h"
#include "engine/scene/World.h"
#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"
#include "presentation/MoveNumbers.h"
#include "presentation/StoneMarks.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShowPreview120Stones(benchmark::State& st) {
    game::BoardTemplates::Register();
    engine::World world;
    engine::HeadlessDriver driver(world);
    game::Board& board = *world.Instantiate(game::BoardTemplates::BoardPrefabPath)->GetComponent<game::Board>();
    board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)});
    auto s = std::make_shared<game::BoardState>(2, 19);
    for (int i = 0; i < 120; ++i) s->AddStone(i % 2, {float(i % 12) * 1.5f + 0.5f, float(i / 12) * 1.8f + 0.3f}, 1.0f);
    board.SetState(s);
    driver.Step();
    game::BoardStatePtr a;
    game::BoardStatePtr b;
    s->PeekStonePlacement(0, {17.5f, 17.5f}, a);
    s->PeekStonePlacement(0, {17.5f, 16.5f}, b);
    bool flip = false;
    for (auto _ : st) {
        board.ShowPreview(flip ? a : b); // the cursor moves: the one preview stone is reused
        flip = !flip;
    }
}
BENCHMARK(BM_ShowPreview120Stones)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_MoveNumbersAndMarksOn361Stones(benchmark::State& st) {
    game::BoardTemplates::Register();
    engine::World world;
    engine::HeadlessDriver driver(world);
    game::Board& board = *world.Instantiate(game::BoardTemplates::BoardPrefabPath)->GetComponent<game::Board>();
    board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)});
    auto s = std::make_shared<game::BoardState>(2, 19);
    for (int i = 0; i < 361; ++i) s->AddStone(i % 2, {float(i % 19), float(i / 19)}, 1.0f);
    board.SetState(s);
    board.SetMoveNumbersShown(true);
    board.SetStoneMarksShown(true);
    driver.Step();
    auto& numbers = *board.Owner().GetComponent<game::MoveNumbers>();
    auto& marks = *board.Owner().GetComponent<game::StoneMarks>();
    for (auto _ : st) {
        numbers.Sync();
        marks.Sync();
    }
}
BENCHMARK(BM_MoveNumbersAndMarksOn361Stones)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
