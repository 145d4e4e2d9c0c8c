/*
 * Tries one stone at a time over a single incremental analysis. SetPosition analyses the whole
 * board and keeps its address; each Try takes back the stone before it and plays its own, so the
 * analysis holds at most one stone beyond the position set. ThreatenedCells reads whatever that
 * analysis holds, so it belongs right after the SetPosition or Try it is to describe.
 */
#include "match/ai/MoveProbe.h"

#include "board/IncrementalAnalysis.h"

#include <algorithm>
#include <bit>

namespace game::ai {
namespace {

constexpr int N = IncrementalAnalysis::GridSize;

} // namespace

Cells MoveProbe::Counts() const {
    const IncrementalAnalysis& a = *analysis;
    Cells out{};
    for (int i = 0; i < a.PlayerCount() && i < 4; ++i) out[std::size_t(i)] = a.AreaCounts()[std::size_t(i)];
    if (chainPenalty > 0) {
        Cells chains{};
        for (const ChainStat& c : a.ChainStats())
            if (c.pixelCount >= leastChain) ++chains[std::size_t(c.owner)];
        // Three counted chains at a penalty of 50 cost (3 - 1) * 50 = 100 cells; the max keeps a
        // player with no counted chain from gaining 50. The count may end below zero.
        for (int i = 0; i < a.PlayerCount() && i < 4; ++i)
            out[std::size_t(i)] -= chainPenalty * std::max(0, chains[std::size_t(i)] - 1);
    }
    return out;
}

MoveProbe::MoveProbe() : analysis(std::make_unique<IncrementalAnalysis>()) {
    // An empty box has min N and max -1: the first cell then sets all four sides, and a negative
    // max marks a label without liberties so far.
    boxMinX.assign(IncrementalAnalysis::CellCount, N);
    boxMinY.assign(IncrementalAnalysis::CellCount, N);
    boxMaxX.assign(IncrementalAnalysis::CellCount, -1);
    boxMaxY.assign(IncrementalAnalysis::CellCount, -1);
}

MoveProbe::~MoveProbe() = default;

bool MoveProbe::Stopped() {
    if (!stopped && cancel && cancel->load(std::memory_order_relaxed)) stopped = true;
    return stopped;
}

Cells MoveProbe::SetPosition(const BoardState& state) {
    // Cleared before the stop check, so that after a stopped call Try has no old position to play
    // from.
    position = nullptr;
    if (Stopped()) return {};
    analysis->Reset(state);
    ++analyses;
    position = &state;
    return Counts();
}

bool MoveProbe::Try(int player, engine::Vec2 p, TriedMove& out) {
    if (Stopped() || !position) return false;
    if (analysis->MovesPlayed() > 0) analysis->Undo(); // back to the position set
    if (position->HasStoneOverlap(p, -1)) return false; // refused by the rules anyway; saves an analysis
    ++analyses;
    if (!analysis->TryPlay(player, p)) return false;
    out.position = p;
    out.captured = analysis->LastMove().capturedStones;
    out.result = analysis->ToState();
    out.cells = Counts();
    return !Stopped();
}

Cells MoveProbe::ThreatenedCells() {
    Cells threatened{};
    if (!position || position->Size() < 2.0f) return threatened;
    const float boardSize = position->Size();
    const std::int32_t* owner = analysis->Owners().data();
    const std::int32_t* label = analysis->Labels().data();
    const auto widen = [&](int l, int x, int y) {
        // Must come before the max is raised: a label is listed once, while its box is still
        // empty, and the reset at the end clears only listed labels.
        if (boxMaxX[std::size_t(l)] < 0) touched.push_back(l);
        boxMinX[std::size_t(l)] = std::int16_t(std::min<int>(boxMinX[std::size_t(l)], x));
        boxMaxX[std::size_t(l)] = std::int16_t(std::max<int>(boxMaxX[std::size_t(l)], x));
        boxMinY[std::size_t(l)] = std::int16_t(std::min<int>(boxMinY[std::size_t(l)], y));
        boxMaxY[std::size_t(l)] = std::int16_t(std::max<int>(boxMaxY[std::size_t(l)], y));
    };
    // Every unowned cell widens the box of each chain beside it; the rows of owned cells find the
    // unowned cells that have an owned neighbour.
    using Row = std::array<std::uint64_t, 2>;
    const Row none{0, 0};
    Row above = none, here = analysis->OwnedRow(0);
    for (int y = 0; y < N; ++y) {
        const Row below = y + 1 < N ? analysis->OwnedRow(y + 1) : none;
        for (int w = 0; w < 2; ++w) {
            // A row is two 64-bit words, so the shifts carry over the join: an owned cell at x =
            // 63 (bit 63 of word 0) marks x = 64 (bit 0 of word 1).
            const std::uint64_t left = (here[std::size_t(w)] << 1) | (w == 1 ? here[0] >> 63 : 0);   // owned at x - 1
            const std::uint64_t right = (here[std::size_t(w)] >> 1) | (w == 0 ? here[1] << 63 : 0);  // owned at x + 1
            std::uint64_t edge = ~here[std::size_t(w)] & (left | right | above[std::size_t(w)] | below[std::size_t(w)]);
            for (; edge; edge &= edge - 1) {
                const int x = 64 * w + std::countr_zero(edge);
                const int i = x + N * y;
                if (x > 0 && owner[i - 1] >= 0) widen(label[i - 1], x, y);
                if (x + 1 < N && owner[i + 1] >= 0) widen(label[i + 1], x, y);
                if (y > 0 && owner[i - N] >= 0) widen(label[i - N], x, y);
                if (y + 1 < N && owner[i + N] >= 0) widen(label[i + N], x, y);
            }
        }
        above = here;
        here = below;
    }
    // N cells cover boardSize - 1 gaps: on 9 lines a gap is N / 8 cells and the span int(1.25 * N
    // / 8).
    const float cellsPerLine = float(N) / (boardSize - 1.0f);
    const int span = int(AtariSpanLines * cellsPerLine);
    for (const ChainStat& chain : analysis->ChainStats()) {
        const std::size_t l = std::size_t(chain.rootLabel);
        const bool noLiberty = boxMaxX[l] < 0;
        // Adds the chain's full cells, whatever its size; the chain penalty plays no part here.
        if (noLiberty || (boxMaxX[l] - boxMinX[l] <= span && boxMaxY[l] - boxMinY[l] <= span))
            threatened[std::size_t(chain.owner)] += chain.pixelCount;
    }
    for (int l : touched) {
        boxMinX[std::size_t(l)] = boxMinY[std::size_t(l)] = N;
        boxMaxX[std::size_t(l)] = boxMaxY[std::size_t(l)] = -1;
    }
    touched.clear();
    return threatened;
}

} // namespace game::ai
