#pragma once
// Tries moves of a position through the rules and reads the analysis of what they leave, over an
// IncrementalAnalysis of its own (CPU only, no graphics device): one probe per thread, any thread.
//
// A tried move is always legal in its position (the rules of BoardState::TryPlaceStone) and its
// result is the exact position after it, captures done. The position set is analysed whole once;
// each move tried from it is one more stone, analysed incrementally and taken back by the next Try.
#include "board/BoardState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {
class IncrementalAnalysis;
}

namespace game::ai {

// Dominated cells per player (unused players zero), less the probe's chain penalty.
using Cells = std::array<std::int32_t, 4>;

struct TriedMove {
    engine::Vec2 position;
    BoardStatePtr result;
    Cells cells{};    // of the result
    int captured = 0; // stones of the other players taken off
};

class MoveProbe {
public:
    // Liberties of a chain that all lie within this many lines of each other (both axes): one
    // stone can take them all, so the chain may be captured on its owner's opponent's next move.
    static constexpr float AtariSpanLines = 1.25f;

    MoveProbe();
    ~MoveProbe();
    MoveProbe(const MoveProbe&) = delete;
    MoveProbe& operator=(const MoveProbe&) = delete;

    // Chains smaller than this (in logical units squared) are not counted for the chain penalty.
    static constexpr float LeastChainUnits = 0.25f;

    // The cells reported (SetPosition, Try) are then each player's dominated cells less `cells`
    // per chain of its own beyond the first (chains of at least `leastChainCells` cells): ground
    // held in one chain has liberties all along it, ground split in chains can be surrounded one
    // chain at a time. 0, the default, reports the dominated cells alone.
    void SetChainPenalty(int cells, int leastChainCells) {
        chainPenalty = cells;
        leastChain = leastChainCells;
    }

    // Read before every analysis; once set, Try and Analyse refuse and Stopped() stays true.
    void SetCancel(const std::atomic<bool>* flag) { cancel = flag; }
    bool Stopped();
    void Reset() { stopped = false; }

    // Analyses the position that the following Try calls start from (zero cells when stopped).
    // The caller keeps `state` alive while it tries moves from it.
    Cells SetPosition(const BoardState& state);
    // A move from the position set, through the rules; false when refused, when a stone stands
    // there, or when stopped. Until the next call, the analysis is that of the result.
    bool Try(int player, engine::Vec2 p, TriedMove& out);
    // Per player, the cells of its chains in the position analysed last (the one set, or the result
    // of the last Try) that have no liberty or whose liberties all lie within AtariSpanLines of each other.
    Cells ThreatenedCells();

    long AnalysesRun() const { return analyses; } // whole positions set plus moves tried

private:
    Cells Counts() const; // of the analysis as it stands, less the chain penalty

    std::unique_ptr<IncrementalAnalysis> analysis;
    int chainPenalty = 0;
    int leastChain = 0;
    long analyses = 0;
    const BoardState* position = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    bool stopped = false;
    // Per chain label: the box of its liberty cells (reset only where written).
    std::vector<std::int16_t> boxMinX, boxMaxX, boxMinY, boxMaxY;
    std::vector<std::int32_t> touched;
};

} // namespace game::ai
