#include "match/ai/MoveProbe.h"

#include "board/CpuBoard.h"
#include "engine/core/Rgba.h"

#include <algorithm>

namespace game::ai {
namespace {

// The probe's own back end object: CpuBoard keeps no state of its own, every buffer is in caches.
CpuBoard& ProbeBoard() {
    static CpuBoard board;
    return board;
}

// Territory colours do not matter here; fixed ones keep the caches' state key stable.
constexpr std::array<engine::Rgba, 4> Colours{engine::Rgba{0, 0, 0, 1}, engine::Rgba{1, 1, 1, 1},
                                               engine::Rgba{1, 0, 0, 1}, engine::Rgba{0, 0, 1, 1}};

int OthersStones(const BoardState& s, int player) {
    int n = 0;
    for (int i = 0; i < s.PlayerCount(); ++i)
        if (i != player) n += int(s.GetStones(i).size());
    return n;
}

constexpr int N = CpuBoard::ComputeTextureSize;

} // namespace

MoveProbe::MoveProbe() : caches(std::make_unique<CpuBoardCaches>()) {
    caches->deviceTextures = false;
    ProbeBoard().Initialize(caches.get());
    boxMinX.assign(CpuBoard::CellCount, N);
    boxMinY.assign(CpuBoard::CellCount, N);
    boxMaxX.assign(CpuBoard::CellCount, -1);
    boxMaxY.assign(CpuBoard::CellCount, -1);
}

MoveProbe::~MoveProbe() { ProbeBoard().Dispose(caches.get()); }

long MoveProbe::AnalysesRun() const { return caches->analysisCount; }

bool MoveProbe::Stopped() {
    if (!stopped && cancel && cancel->load(std::memory_order_relaxed)) stopped = true;
    return stopped;
}

Cells MoveProbe::Analyse(const BoardState& s) {
    Cells out{};
    if (Stopped()) return out;
    ProbeBoard().RenderAnalysis(caches.get(), &s, Colours);
    for (int i = 0; i < s.PlayerCount() && i < 4; ++i) out[std::size_t(i)] = caches->areaPixelCountBuffer[std::size_t(i)];
    return out;
}

Cells MoveProbe::SetPosition(const BoardState& state) {
    position = &state;
    return Analyse(state);
}

bool MoveProbe::Try(int player, engine::Vec2 p, TriedMove& out) {
    if (Stopped() || !position) return false;
    const BoardState& state = *position;
    if (state.HasStoneOverlap(p, -1)) return false; // refused by the rules anyway; saves an analysis
    CpuBoard& board = ProbeBoard();
    CpuBoardCaches* c = caches.get();
    const auto render = [&](const BoardState& s) { board.RenderAnalysis(c, &s, Colours); };
    BoardStatePtr next;
    const bool placed = state.TryPlaceStone(
        player, p, [&](const BoardState& s) { render(s); return board.GetChainStats(c); },
        [&](const BoardState& s, engine::Vec2 q) { render(s); return board.GetChainLabelAtLogicalPosition(c, &s, q); },
        [&](const BoardState& s) { render(s); return board.GetStoneChainLabels(c, &s); }, next);
    if (!placed || Stopped()) return false;
    out.position = p;
    out.captured = OthersStones(state, player) - OthersStones(*next, player);
    out.result = std::move(next);
    out.cells = Analyse(*out.result);
    return !Stopped();
}

Cells MoveProbe::ThreatenedCells() {
    const float boardSize = position ? position->Size() : 0.0f;
    const CpuBoardCaches& c = *caches;
    Cells threatened{};
    if (!c.activeLabelBuffer || boardSize < 2.0f) return threatened;
    const std::int32_t* owner = c.ownerBuffer.data();
    const std::int32_t* label = c.activeLabelBuffer->data();
    const auto widen = [&](int l, int x, int y) {
        if (boxMaxX[std::size_t(l)] < 0) touched.push_back(l);
        boxMinX[std::size_t(l)] = std::int16_t(std::min<int>(boxMinX[std::size_t(l)], x));
        boxMaxX[std::size_t(l)] = std::int16_t(std::max<int>(boxMaxX[std::size_t(l)], x));
        boxMinY[std::size_t(l)] = std::int16_t(std::min<int>(boxMinY[std::size_t(l)], y));
        boxMaxY[std::size_t(l)] = std::int16_t(std::max<int>(boxMaxY[std::size_t(l)], y));
    };
    // Every unowned cell widens the box of each chain beside it.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int i = x + N * y;
            if (owner[i] != -1) continue;
            if (x > 0 && owner[i - 1] >= 0) widen(label[i - 1], x, y);
            if (x + 1 < N && owner[i + 1] >= 0) widen(label[i + 1], x, y);
            if (y > 0 && owner[i - N] >= 0) widen(label[i - N], x, y);
            if (y + 1 < N && owner[i + N] >= 0) widen(label[i + N], x, y);
        }
    const float cellsPerLine = float(N) / (boardSize - 1.0f);
    const int span = int(AtariSpanLines * cellsPerLine);
    for (const ChainStat& chain : c.chainStats) {
        const std::size_t l = std::size_t(chain.rootLabel);
        const bool noLiberty = boxMaxX[l] < 0;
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
