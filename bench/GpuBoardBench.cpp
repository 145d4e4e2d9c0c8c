// The GPU analysis back end on this machine's GL (Mesa's llvmpipe where there is no GPU), beside
// the CPU back end in the same run: a full analysis and a placement attempt. Counters per analysis:
// propagation passes, dispatches and blocking read-backs.
#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "board/DefaultBoard.h"
#include "engine/compute/ComputeBuffer.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/GlDevice.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace game;

namespace {

const std::vector<engine::Rgba> Colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};

// One offscreen GL context and runtime for the whole run.
struct Gl {
    std::unique_ptr<engine::GlContext> context;
    std::unique_ptr<engine::Runtime> runtime;
    Gl() {
        context = engine::GlContext::CreateOffscreen();
        engine::RuntimeOptions options;
        options.device = std::make_unique<engine::GlDevice>(*context);
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        std::printf("GL: %s (%s)\n", context->VersionText().c_str(), context->RendererText().c_str());
    }
};

Gl& TheGl() {
    static Gl gl;
    return gl;
}

BoardState FullBoard() {
    BoardState s(4, 19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) s.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    return s;
}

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

struct Caches {
    IPlatformBoard& board;
    std::unique_ptr<BaseCaches> c;
    explicit Caches(IPlatformBoard& b) : board(b), c(b.CreateCaches()) { board.Initialize(c.get()); }
    ~Caches() { board.Dispose(c.get()); }
};

// Two states that differ in the last bit of the variance, alternated, so every analysis runs whole.
template <typename Board>
void AnalyseAlternating(benchmark::State& st, const BoardState& s) {
    TheGl();
    Board board;
    Caches caches(board);
    BoardState other(s);
    other.SetStoneVariance(std::nextafter(s.StoneVariance(), 1.0f));
    const BoardState* states[2] = {&s, &other};
    int i = 0;
    long passes = 0;
    long dispatches = 0;
    const long readBacks = engine::ComputeBuffer::ReadBackCount();
    for (auto _ : st) {
        board.RenderAnalysis(caches.c.get(), states[i], Colours);
        i ^= 1;
        if constexpr (std::is_same_v<Board, DefaultBoard>) {
            auto& g = static_cast<DefaultBoardCaches&>(*caches.c);
            passes += g.lastPassCount;
            dispatches = g.distributionShader->DispatchCount();
        }
    }
    if constexpr (std::is_same_v<Board, DefaultBoard>) {
        st.counters["passes"] = benchmark::Counter(double(passes), benchmark::Counter::kAvgIterations);
        st.counters["dispatches"] = benchmark::Counter(double(dispatches), benchmark::Counter::kAvgIterations);
        st.counters["readbacks"] = benchmark::Counter(double(engine::ComputeBuffer::ReadBackCount() - readBacks),
                                                      benchmark::Counter::kAvgIterations);
    }
}

void BM_Cpu_RenderAnalysis_Full361(benchmark::State& st) { AnalyseAlternating<CpuBoard>(st, FullBoard()); }
void BM_Gpu_RenderAnalysis_Full361(benchmark::State& st) { AnalyseAlternating<DefaultBoard>(st, FullBoard()); }
void BM_Gpu_RenderAnalysis_MidGame120(benchmark::State& st) { AnalyseAlternating<DefaultBoard>(st, MidGame()); }
void BM_Gpu_RenderAnalysis_Empty(benchmark::State& st) { AnalyseAlternating<DefaultBoard>(st, BoardState(2, 19)); }

// The chain list of a full board after its analysis (the compaction and its read-backs).
void BM_Gpu_GetChainStats_Full361(benchmark::State& st) {
    TheGl();
    DefaultBoard board;
    Caches caches(board);
    const BoardState s = FullBoard();
    board.RenderAnalysis(caches.c.get(), &s, Colours);
    for (auto _ : st) benchmark::DoNotOptimize(board.GetChainStats(caches.c.get()));
}

// A placement attempt through the callbacks on a 120-stone position: accepted, so every callback
// runs (chains, the label at the stone, the labels of all stones). The shown state is analysed
// outside the timing, as the match has it before the attempt.
template <typename Board>
void TryPlace(benchmark::State& st) {
    TheGl();
    auto previous = BoardUtility::ReplacePlatformBoard(std::make_unique<Board>());
    {
        Caches caches(BoardUtility::PlatformBoard());
        const BoardState s = MidGame();
        const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.c.get(), Colours);
        BoardStatePtr next;
        const long readBacks = engine::ComputeBuffer::ReadBackCount();
        int accepted = 0;
        for (auto _ : st) {
            st.PauseTiming();
            BoardUtility::RenderAnalysis(caches.c.get(), &s, Colours);
            st.ResumeTiming();
            accepted += s.TryPlaceStone(0, {9.5f, 9.5f}, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                        cb.getStoneChainLabels, next);
            benchmark::DoNotOptimize(next);
        }
        st.counters["accepted"] = benchmark::Counter(double(accepted), benchmark::Counter::kAvgIterations);
        if constexpr (std::is_same_v<Board, DefaultBoard>)
            st.counters["readbacks"] = benchmark::Counter(double(engine::ComputeBuffer::ReadBackCount() - readBacks),
                                                          benchmark::Counter::kAvgIterations);
    }
    BoardUtility::ReplacePlatformBoard(std::move(previous));
}

void BM_Cpu_TryPlaceStone_MidGame120(benchmark::State& st) { TryPlace<CpuBoard>(st); }
void BM_Gpu_TryPlaceStone_MidGame120(benchmark::State& st) { TryPlace<DefaultBoard>(st); }

} // namespace

BENCHMARK(BM_Cpu_RenderAnalysis_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gpu_RenderAnalysis_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gpu_RenderAnalysis_MidGame120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gpu_RenderAnalysis_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gpu_GetChainStats_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cpu_TryPlaceStone_MidGame120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gpu_TryPlaceStone_MidGame120)->Unit(benchmark::kMicrosecond);
