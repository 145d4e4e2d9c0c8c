// The analysis and one placement attempt, on positions typical of play.
#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace game;

namespace {

const std::vector<engine::Rgba> Colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};

struct Caches {
    std::unique_ptr<BaseCaches> c = BoardUtility::CreateCaches();
    Caches() { BoardUtility::Initialize(c.get()); }
    ~Caches() { BoardUtility::Dispose(c.get()); }
};

// 120 stones of two players on distinct random intersections of a 19-line board.
BoardState MidGame() {
    BoardState s(2, 19);
    std::vector<int> points(361);
    for (int i = 0; i < 361; ++i) points[std::size_t(i)] = i;
    std::mt19937 rng(7);
    std::shuffle(points.begin(), points.end(), rng);
    for (int i = 0; i < 120; ++i) s.AddStone(i % 2, {float(points[std::size_t(i)] % 19), float(points[std::size_t(i)] / 19)}, 1);
    return s;
}

BoardState FullBoard() {
    BoardState s(4, 19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) s.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    return s;
}

void Analyse(benchmark::State& st, const BoardState& s) {
    Caches caches;
    BoardUtility::RenderAnalysis(caches.c.get(), &s, Colours);
    for (auto _ : st) {
        BoardUtility::RenderAnalysis(caches.c.get(), &s, Colours);
        benchmark::ClobberMemory();
    }
}

void BM_RenderAnalysis_Empty(benchmark::State& st) { Analyse(st, BoardState(2, 19)); }
void BM_RenderAnalysis_MidGame120(benchmark::State& st) { Analyse(st, MidGame()); }
void BM_RenderAnalysis_Full361(benchmark::State& st) { Analyse(st, FullBoard()); }

// Black closes the fourth side around a white stone on a 120-stone board: a capture.
void BM_TryPlaceStone_Capture120(benchmark::State& st) {
    BoardState s(2, 19);
    const BoardState mid = MidGame();
    for (int p = 0; p < 2; ++p)
        for (const StonePlacement& stone : mid.GetStones(p)) {
            const float dx = stone.position.x - 9, dy = stone.position.y - 9;
            if (dx * dx + dy * dy > 9) s.AddStone(p, stone.position, 1); // keep the centre clear
        }
    s.AddStone(1, {9, 9}, 1);
    for (engine::Vec2 p : {engine::Vec2{8, 9}, engine::Vec2{10, 9}, engine::Vec2{9, 8}}) s.AddStone(0, p, 1);
    Caches caches;
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.c.get(), Colours);
    BoardStatePtr next;
    if (!s.TryPlaceStone(0, {9, 10}, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, next) ||
        next->GetStones(1).size() + 1 != s.GetStones(1).size()) {
        st.SkipWithError("the benchmark position does not capture");
        return;
    }
    st.counters["stones"] = double(s.GetStones(0).size() + s.GetStones(1).size());
    for (auto _ : st) {
        s.TryPlaceStone(0, {9, 10}, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, next);
        benchmark::DoNotOptimize(next);
    }
}

} // namespace

BENCHMARK(BM_RenderAnalysis_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_MidGame120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryPlaceStone_Capture120)->Unit(benchmark::kMicrosecond);
