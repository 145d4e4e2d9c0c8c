// The analysis and placement attempts on positions typical of play, and beside them the same
// analysis written the straightforward way (tests/board/ReferenceAnalysis.h, same flags), so that
// one run gives both figures on the same machine load.
#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "board/IncrementalAnalysis.h"
#include "engine/core/CpuFeatures.h"
#include "tests/board/ReferenceAnalysis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

// Analyses per iteration that really ran (the caches skip a state they already hold), less
// `untimed` per iteration run outside the timing.
void CountAnalyses(benchmark::State& st, const Caches& caches, long before, int untimed = 0) {
    const long runs = static_cast<const CpuBoardCaches*>(caches.c.get())->analysisCount - before -
                      long(untimed) * long(st.iterations());
    st.counters["analyses"] = benchmark::Counter(double(runs), benchmark::Counter::kAvgIterations);
}

// Alternates two states whose stamps differ everywhere (the variance differs in its last bit), so
// that every analysis runs whole: all stones stamped, every pass over the grid.
void AnalyseAlternating(benchmark::State& st, const BoardState& s) {
    Caches caches;
    BoardState other(s);
    other.SetStoneVariance(std::nextafter(s.StoneVariance(), 1.0f));
    const BoardState* states[2] = {&s, &other};
    int i = 0;
    const long before = static_cast<const CpuBoardCaches*>(caches.c.get())->analysisCount;
    for (auto _ : st) {
        BoardUtility::RenderAnalysis(caches.c.get(), states[i], Colours);
        i ^= 1;
        benchmark::ClobberMemory();
    }
    CountAnalyses(st, caches, before);
}

void BM_RenderAnalysis_Empty(benchmark::State& st) { AnalyseAlternating(st, BoardState(2, 19)); }
void BM_RenderAnalysis_MidGame120(benchmark::State& st) { AnalyseAlternating(st, MidGame()); }
void BM_RenderAnalysis_Full361(benchmark::State& st) { AnalyseAlternating(st, FullBoard()); }
// The same state again: the caches hold it and skip the work.
void BM_RenderAnalysis_SameState361(benchmark::State& st) { Analyse(st, FullBoard()); }

// The preview's case: the shown 120-stone position is analysed, then the position with one more
// stone; only the second is timed.
void BM_RenderAnalysis_OneStoneAdded120(benchmark::State& st) {
    const BoardState shown = MidGame();
    BoardState preview(shown);
    preview.AddStone(0, {9.4f, 9.6f}, 1);
    Caches caches;
    for (auto _ : st) {
        st.PauseTiming();
        BoardUtility::RenderAnalysis(caches.c.get(), &shown, Colours);
        st.ResumeTiming();
        BoardUtility::RenderAnalysis(caches.c.get(), &preview, Colours);
        benchmark::ClobberMemory();
    }
}

// The straightforward analysis of the same positions.
void Reference(benchmark::State& st, const BoardState& s) {
    for (auto _ : st) {
        ReferenceResults r = ReferenceAnalysis(s, Colours);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Reference_Empty(benchmark::State& st) { Reference(st, BoardState(2, 19)); }
void BM_Reference_MidGame120(benchmark::State& st) { Reference(st, MidGame()); }
void BM_Reference_Full361(benchmark::State& st) { Reference(st, FullBoard()); }

// A placement attempt on the full board: the new stone lies on others, so it is refused after
// the analysis of the candidate.
void BM_TryPlaceStone_Full361(benchmark::State& st) {
    const BoardState s = FullBoard();
    Caches caches;
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.c.get(), Colours);
    BoardStatePtr next;
    const long before = static_cast<const CpuBoardCaches*>(caches.c.get())->analysisCount;
    for (auto _ : st) {
        st.PauseTiming();
        BoardUtility::RenderAnalysis(caches.c.get(), &s, Colours);
        st.ResumeTiming();
        s.TryPlaceStone(0, {9.5f, 9.5f}, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, next);
        benchmark::DoNotOptimize(next);
    }
    CountAnalyses(st, caches, before, 1);
}

// The same attempt answered by the straightforward analysis, run once per callback as the
// callbacks ask.
void BM_Reference_TryPlaceStone_Full361(benchmark::State& st) {
    const BoardState s = FullBoard();
    ReferenceResults held;
    const BoardState::ChainStatsFn stats = [&](const BoardState& b) {
        held = ReferenceAnalysis(b, Colours);
        return held.chains.chains;
    };
    const BoardState::ChainLabelAtFn label = [&](const BoardState& b, engine::Vec2 p) {
        held = ReferenceAnalysis(b, Colours);
        const int cell = CpuBoard::LogicalPositionToPixelIndex(b, p);
        return cell < 0 ? -1 : held.chains.labels[std::size_t(cell)];
    };
    const BoardState::StoneChainLabelsFn stones = [&](const BoardState& b) {
        held = ReferenceAnalysis(b, Colours);
        std::vector<std::vector<std::int32_t>> out(std::size_t(b.PlayerCount()));
        for (int p = 0; p < b.PlayerCount(); ++p)
            for (const StonePlacement& stone : b.GetStones(p)) {
                const int cell = CpuBoard::LogicalPositionToPixelIndex(b, stone.position);
                out[std::size_t(p)].push_back(cell < 0 ? -1 : held.chains.labels[std::size_t(cell)]);
            }
        return out;
    };
    BoardStatePtr next;
    for (auto _ : st) {
        s.TryPlaceStone(0, {9.5f, 9.5f}, stats, label, stones, next);
        benchmark::DoNotOptimize(next);
    }
}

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
    const long before = static_cast<const CpuBoardCaches*>(caches.c.get())->analysisCount;
    for (auto _ : st) {
        // The display shows the position before each attempt (not timed).
        st.PauseTiming();
        BoardUtility::RenderAnalysis(caches.c.get(), &s, Colours);
        st.ResumeTiming();
        s.TryPlaceStone(0, {9, 10}, cb.getChainStats, cb.getChainLabelAtLogicalPosition, cb.getStoneChainLabels, next);
        benchmark::DoNotOptimize(next);
    }
    CountAnalyses(st, caches, before, 1);
}

// A whole analysis on caches without device textures (a computer player's), alternating as above.
void BM_RenderAnalysis_MidGame120_NoTextures(benchmark::State& st) {
    CpuBoardCaches caches;
    caches.deviceTextures = false;
    CpuBoard board;
    board.Initialize(&caches);
    const BoardState s = MidGame();
    BoardState other(s);
    other.SetStoneVariance(std::nextafter(s.StoneVariance(), 1.0f));
    const BoardState* states[2] = {&s, &other};
    int i = 0;
    for (auto _ : st) {
        board.RenderAnalysis(&caches, states[i], Colours);
        i ^= 1;
        benchmark::ClobberMemory();
    }
    board.Dispose(&caches);
}

// The intersections of the 120-stone position where a first-player stone is a legal move that
// captures nothing.
std::vector<engine::Vec2> QuietMoves(IncrementalAnalysis& a) {
    std::vector<engine::Vec2> moves;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) {
            const engine::Vec2 p{float(x), float(y)};
            if (!a.TryPlay(0, p)) continue;
            if (a.LastMove().capturedChains == 0) moves.push_back(p);
            a.Undo();
        }
    return moves;
}

// One more stone on the 120-stone position, analysed incrementally, and taken back: every legal
// quiet move of the position in turn.
void BM_Incremental_PlayAndUndo120(benchmark::State& st) {
    IncrementalAnalysis a(MidGame());
    const std::vector<engine::Vec2> moves = QuietMoves(a);
    std::size_t i = 0;
    for (auto _ : st) {
        a.TryPlay(0, moves[i]);
        a.Undo();
        i = (i + 1) % moves.size();
        benchmark::ClobberMemory();
    }
    st.counters["moves"] = double(moves.size());
}

// A line of play from the 120-stone position: quiet legal moves of both players one after another
// (found beforehand), taken back between runs of the line without timing.
void BM_Incremental_PlayLine120(benchmark::State& st) {
    IncrementalAnalysis a(MidGame());
    std::vector<engine::Vec2> line;
    for (const engine::Vec2 p : QuietMoves(a)) {
        if (!a.TryPlay(int(line.size() % 2), p)) continue;
        if (a.LastMove().capturedChains > 0) {
            a.Undo();
            continue;
        }
        line.push_back(p);
    }
    while (a.Undo()) {
    }
    std::size_t i = 0;
    for (auto _ : st) {
        if (i == line.size()) {
            st.PauseTiming();
            while (a.Undo()) {
            }
            i = 0;
            st.ResumeTiming();
        }
        a.TryPlay(int(i % 2), line[i]);
        ++i;
        benchmark::ClobberMemory();
    }
    st.counters["moves"] = double(line.size());
}

// A move that captures one white stone on a 120-stone board, and its undo.
void BM_Incremental_CaptureAndUndo120(benchmark::State& st) {
    BoardState s(2, 19);
    const BoardState mid = MidGame();
    for (int p = 0; p < 2; ++p)
        for (const StonePlacement& stone : mid.GetStones(p)) {
            const float dx = stone.position.x - 9, dy = stone.position.y - 9;
            if (dx * dx + dy * dy > 9) s.AddStone(p, stone.position, 1);
        }
    s.AddStone(1, {9, 9}, 1);
    for (engine::Vec2 p : {engine::Vec2{8, 9}, engine::Vec2{10, 9}, engine::Vec2{9, 8}}) s.AddStone(0, p, 1);
    IncrementalAnalysis a(s);
    if (!a.TryPlay(0, {9, 10}) || a.LastMove().capturedStones != 1) {
        st.SkipWithError("the benchmark position does not capture");
        return;
    }
    a.Undo();
    for (auto _ : st) {
        a.TryPlay(0, {9, 10});
        a.Undo();
        benchmark::ClobberMemory();
    }
}

// A refused move (on a stone of the other player that stays): analysed, then taken back.
void BM_Incremental_Refused120(benchmark::State& st) {
    const BoardState s = MidGame();
    IncrementalAnalysis a(s);
    const engine::Vec2 p = s.GetStones(1).front().position;
    for (auto _ : st) {
        benchmark::DoNotOptimize(a.TryPlay(0, {p.x + 0.25f, p.y}));
        benchmark::ClobberMemory();
    }
}

// Random play-outs as a search runs them: each player in turn plays a uniformly random
// intersection that holds no stone and that it does not own (refused picks are dropped and
// another drawn; a player passes when none is left) until every player has passed in a row or
// lines² moves are made; then every move is taken back. Times are per move played.
class Playouts {
public:
    Playouts(int lines, std::uint32_t seed) : lines(lines), rng(seed), stoneAt(std::size_t(lines * lines), 0) {}

    // Plays one play-out from the position `a` holds; returns the moves played.
    int Run(IncrementalAnalysis& a, int moveCap) {
        Mark(a);
        const int players = a.PlayerCount();
        int played = 0;
        for (int player = 0, passes = 0; passes < players && played < moveCap; player = (player + 1) % players) {
            free.clear();
            for (int i = 0; i < lines * lines; ++i) {
                const engine::Vec2 p{float(i % lines), float(i / lines)};
                if (!stoneAt[std::size_t(i)] && a.Owners()[std::size_t(CpuBoard::LogicalPositionToPixelIndex(a.Size(), p))] != player)
                    free.push_back(i);
            }
            bool placed = false;
            while (!free.empty() && !placed) {
                const std::size_t k = rng() % free.size();
                const int i = free[k];
                placed = a.TryPlay(player, {float(i % lines), float(i / lines)});
                free[k] = free.back();
                free.pop_back();
                if (!placed) continue;
                if (a.LastMove().capturedStones > 0) {
                    Mark(a);
                } else {
                    stoneAt[std::size_t(i)] = 1;
                }
            }
            passes = placed ? 0 : passes + 1;
            played += placed;
        }
        return played;
    }

private:
    void Mark(const IncrementalAnalysis& a) {
        std::fill(stoneAt.begin(), stoneAt.end(), 0);
        for (int p = 0; p < a.PlayerCount(); ++p)
            for (const StonePlacement& s : a.Stones(p)) stoneAt[std::size_t(int(s.position.y) * lines + int(s.position.x))] = 1;
    }

    int lines;
    std::mt19937 rng;
    std::vector<char> stoneAt;
    std::vector<int> free;
};

// A middle game: a third of the intersections' worth of random play-out moves from the empty board.
BoardState PlayoutMiddleGame(int lines) {
    IncrementalAnalysis a(BoardState(2, lines));
    Playouts(lines, 11).Run(a, lines * lines / 3);
    return *a.ToState();
}

// Arguments: lines, and 1 to start from a middle game instead of the empty board.
void BM_Incremental_Playout(benchmark::State& st) {
    const int lines = int(st.range(0));
    const BoardState start = st.range(1) ? PlayoutMiddleGame(lines) : BoardState(2, lines);
    IncrementalAnalysis a(start);
    Playouts playouts(lines, 5);
    long moves = 0;
    for (auto _ : st) {
        moves += playouts.Run(a, lines * lines);
        while (a.Undo()) {
        }
        benchmark::ClobberMemory();
    }
    st.counters["moves"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
    st.counters["per_move"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// The vector target the kernels run on heads the report.
const bool Context = [] {
    benchmark::AddCustomContext("simd", engine::CpuFeatures::SimdTargetName());
    return true;
}();

BENCHMARK(BM_RenderAnalysis_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_MidGame120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_SameState361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_OneStoneAdded120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryPlaceStone_Capture120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryPlaceStone_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAnalysis_MidGame120_NoTextures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Incremental_PlayAndUndo120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Incremental_PlayLine120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Incremental_CaptureAndUndo120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Incremental_Refused120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Incremental_Playout)->ArgsProduct({{9, 13, 19}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_MidGame120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_Full361)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_TryPlaceStone_Full361)->Unit(benchmark::kMicrosecond);
