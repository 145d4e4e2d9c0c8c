// Chain labelling and the queries of CpuBoard.
#include "board/CpuBoard.h"

#include "board/AnalysisKernels.h"
#include "board/CellRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>


namespace game {
namespace {

constexpr int N = CpuBoard::ComputeTextureSize;

void FillInt(std::vector<std::int32_t>& buffer, std::int32_t value) { std::fill(buffer.begin(), buffer.end(), value); }

static_assert(N == 128, "cell coordinates below are taken with a mask and a shift");

} // namespace

namespace {

using rows::LowestBit;
using rows::Range;
using rows::RowBits;

inline RowBits Row(const std::uint64_t* words) { return rows::FromWords(words); }

inline int Find(std::int32_t* parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]]; // path halving
        i = parent[i];
    }
    return i;
}

// Joins the chain of run a (in the row above) with `root`, the root of the run being added, and
// returns the joint root. Cells and liberties add up at the new root. The root is always the
// smaller run index, so a chain's root is its first run in scan order and the root's first cell is
// the chain's smallest cell index: its label.
inline int Join(std::int32_t* parent, std::int32_t* cells, std::int32_t* liberty, int root, int a) {
    a = Find(parent, a);
    if (a == root) return root;
    const int low = a < root ? a : root, high = a < root ? root : a;
    parent[high] = low;
    cells[low] += cells[high];
    liberty[low] |= liberty[high];
    return low;
}

} // namespace

void CpuBoard::RunConnectedComponents(CpuBoardCaches& c) {
    // Per-root entries were written only at the previous analysis's roots: reset just those.
    for (const ChainStat& old : c.chainStats) {
        c.chainOwnerBuffer[std::size_t(old.rootLabel)] = -1;
        c.chainPixelCountBuffer[std::size_t(old.rootLabel)] = 0;
        c.chainLibertyBuffer[std::size_t(old.rootLabel)] = 0;
    }
    // labelBufferB is -1 from Initialize and never written, so it needs no refill.
    FillInt(c.labelBufferA, -1);
    c.chainStats.clear();

    const std::int32_t* owners = c.ownerBuffer.data();
    std::int32_t* labels = c.labelBufferA.data();
    std::int32_t* start = c.runStart.data();
    std::int32_t* length = c.runLength.data();
    std::int32_t* runOwner = c.runOwner.data();
    std::int32_t* parent = c.runParent.data();
    std::int32_t* cells = c.runCells.data();
    std::int32_t* liberty = c.runLiberty.data();
    const std::uint64_t* unowned = c.unownedMask.data();
    const std::uint64_t* changes = c.changeMask.data();
    kernels::RowMasks(owners, c.unownedMask.data(), c.changeMask.data());

    // Runs row by row; each joins the overlapping runs of the same owner in the row above. A run
    // is a stretch of owned cells from one change of owner to the next. It has a liberty when one
    // of its cells has an unowned side neighbour.
    int runs = 0;
    int previousFirst = 0, previousEnd = 0; // runs of the row above: previousFirst..previousEnd - 1
    for (int y = 0; y < N; ++y) {
        const std::int32_t* row = owners + y * N;
        const RowBits unownedHere = Row(unowned + 2 * y);
        const RowBits change = Row(changes + 2 * y);
        RowBits nearUnowned = (unownedHere << 1) | (unownedHere >> 1); // left and right neighbours
        if (y > 0) nearUnowned |= Row(unowned + 2 * (y - 1));
        if (y < N - 1) nearUnowned |= Row(unowned + 2 * (y + 1));
        const int rowFirst = runs;
        int above = previousFirst;
        // Every change starts a stretch of equal cells that ends before the next change; the
        // stretches of owned cells are the runs.
        RowBits rest = change & (change - 1); // the changes after the first, which is at x = 0
        for (int x0 = 0, x1 = 0; x0 < N; x0 = x1 + 1) {
            x1 = (rest ? LowestBit(rest) : N) - 1;
            rest &= rest - 1;
            const std::int32_t owner = row[x0];
            if (owner < 0) continue; // a stretch of unowned cells
            const int run = runs++;
            start[run] = y * N + x0;
            length[run] = x1 - x0 + 1;
            runOwner[run] = owner;
            parent[run] = run;
            cells[run] = x1 - x0 + 1;
            liberty[run] = (nearUnowned & Range(x0, x1)) != 0 ? 1 : 0;

            // Runs above that end before this one starts can join no later run of this row.
            while (above < previousEnd && (start[above] - (y - 1) * N) + length[above] - 1 < x0) ++above;
            int root = run;
            for (int a = above; a < previousEnd; ++a) {
                const int ax0 = start[a] - (y - 1) * N;
                if (ax0 > x1) break;
                if (runOwner[a] == owner) root = Join(parent, cells, liberty, root, a);
            }
        }
        previousFirst = rowFirst;
        previousEnd = runs;
    }

    // Every root now holds its chain's cells and liberty: label every run and record the chains.
    // A parent is always a smaller run, so in scan order the parent's parent is already its root.
    for (int run = 0; run < runs; ++run) {
        const int root = parent[run] = parent[parent[run]];
        const std::int32_t label = start[root];
        std::fill(labels + start[run], labels + start[run] + length[run], label);
        if (root == run) {
            const std::int32_t owner = owners[label];
            c.chainOwnerBuffer[std::size_t(label)] = owner;
            c.chainPixelCountBuffer[std::size_t(label)] = cells[run];
            c.chainLibertyBuffer[std::size_t(label)] = liberty[run];
            c.chainStats.push_back(ChainStat{label, owner, cells[run], liberty[run]});
        }
    }
    c.activeLabelBuffer = &c.labelBufferA;
}

int CpuBoard::LogicalPositionToPixelIndex(const BoardState& renderState, engine::Vec2 p) {
    return LogicalPositionToPixelIndex(renderState.Size(), p);
}

int CpuBoard::LogicalPositionToPixelIndex(float boardSize, engine::Vec2 p) {
    // Non-finite positions lie off the board.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
    const float span = boardSize - 1.0f;
    if (p.y > span || p.y < 0.0f || p.x < 0.0f || p.x > span) return -1;
    auto axis = [span](float v) {
        // A board of one line has no span: its only position is the first cell.
        float t = span > 0.0f ? v / span : 0.0f;
        t = t < 0.0f ? 0.0f : std::min(t, 1.0f) * 127.0f;
        const float rounded = std::nearbyint(t); // halves to even
        return std::clamp(int(rounded), 0, N - 1);
    };
    return axis(p.x) + N * axis(p.y);
}

std::vector<ChainStat> CpuBoard::GetChainStats(CpuBoardCaches& c) {
    if (!c.isInitialized) return {};
    return c.chainStats;
}

std::int32_t CpuBoard::GetChainLabelAtLogicalPosition(CpuBoardCaches& c, const BoardState* renderState,
                                                      engine::Vec2 logicalPosition) {
    if (!c.isInitialized || !renderState || !c.activeLabelBuffer || c.activeLabelBuffer->empty()) return -1;
    const int cell = LogicalPositionToPixelIndex(*renderState, logicalPosition);
    if (cell < 0) return -1;
    return (*c.activeLabelBuffer)[std::size_t(cell)];
}

bool CpuBoard::IsOccupiedAtLogicalPosition(CpuBoardCaches& c, const BoardState* renderState, engine::Vec2 logicalPosition) {
    if (!c.isInitialized || !renderState || c.ownerBuffer.empty()) return false;
    const int cell = LogicalPositionToPixelIndex(*renderState, logicalPosition);
    return cell >= 0 && c.ownerBuffer[std::size_t(cell)] >= 0;
}

std::vector<std::vector<std::int32_t>> CpuBoard::GetStoneChainLabels(CpuBoardCaches& c, const BoardState* renderState) {
    std::vector<std::vector<std::int32_t>> labels;
    if (!c.isInitialized || !renderState || !c.activeLabelBuffer || c.activeLabelBuffer->empty()) return labels;
    labels.reserve(std::size_t(renderState->PlayerCount()));
    for (int p = 0; p < renderState->PlayerCount(); ++p) {
        const auto& stones = renderState->GetStones(p);
        std::vector<std::int32_t>& inner = labels.emplace_back();
        inner.reserve(stones.size());
        for (const StonePlacement& s : stones) inner.push_back(GetChainLabelAtLogicalPosition(c, renderState, s.position));
    }
    return labels;
}

} // namespace game
