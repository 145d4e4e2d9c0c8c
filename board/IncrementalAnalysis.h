#pragma once
// The CPU analysis of one position that follows the position move by move, for a search that plays
// many moves forward and takes them back.
//
// Reset analyses a position whole. TryPlay then places a stone under the rules of
// BoardState::TryPlaceStone (captures, no suicide, no overlap with a stone that stays) and brings
// the analysis up to date by redoing only what the stone changes: the new stone is stamped on top
// of its player's plane, the cells of its stamp window are classified again, and the chains that
// touch a cell whose owner changed are found again; captured stones are taken out by stamping their
// player's remaining stones again inside the captured stones' windows. Undo takes the last move
// back from a journal of what it overwrote.
//
// After every Reset, TryPlay and Undo the results are bit for bit those of CpuBoard's analysis of
// the position held (planes, owners, dominated areas, labels, chains), on every vector target.
//
// One object belongs to one thread at a time; it touches no graphics device. It allocates while
// it warms up (the journal grows with the longest line played) and then reuses its memory.

#include "board/BoardState.h"
#include "board/ChainStat.h"
#include "engine/core/Vec2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace game {

class IncrementalAnalysis {
public:
    static constexpr int GridSize = 128;
    static constexpr int CellCount = GridSize * GridSize;
    static constexpr int MaxPlayers = 4;

    // What the last successful TryPlay did.
    struct Move {
        int player = -1;
        engine::Vec2 position;
        int capturedStones = 0;  // stones of the other players taken off the board
        int capturedChains = 0;  // liberty-less chains of the other players (a chain under no stone counts)
    };

    // An empty two-player 19-line board, analysed.
    IncrementalAnalysis();
    explicit IncrementalAnalysis(const BoardState& state);
    ~IncrementalAnalysis();
    // A copy holds the same position and analysis, with no moves to take back (a search thread
    // copies the root once, then plays and undoes on its own copy). About 0.5 MB is copied.
    IncrementalAnalysis(const IncrementalAnalysis& other);
    IncrementalAnalysis& operator=(const IncrementalAnalysis& other);

    // Analyses `state` whole and forgets every move played before.
    void Reset(const BoardState& state);

    // Places a stone for `player` exactly as BoardState::TryPlaceStone would on the position held:
    // true and the analysis of the position after the move (captured stones removed); false when
    // the rules refuse the move (bad player, strength <= 0, position outside 0 <= x, y < Size,
    // suicide, overlap), and then nothing has changed.
    bool TryPlay(int player, engine::Vec2 position, float strength = 1.0f);
    // Takes back the last move not yet taken back; false when there is none since Reset.
    bool Undo();
    // Keeps the position and its analysis but forgets the moves played, which can then no longer
    // be taken back: a play-out that never undoes keeps its journal small (and in cache).
    void ForgetMoves();
    int MovesPlayed() const; // successful TryPlay calls since Reset, less those undone
    const Move& LastMove() const; // the last move played (player -1 when none)

    // ---- The position held

    int PlayerCount() const;
    float Size() const;
    // The player's stones in board order (the order BoardState::TryPlaceStone would leave them in).
    const std::vector<StonePlacement>& Stones(int player) const;
    // A BoardState with these stones in this order and the same size, variance and threshold.
    // Stone ids are numbered afresh from 1, so they may differ from the line of play's.
    BoardStatePtr ToState() const;

    // ---- The analysis of the position held (equal to CpuBoard's buffers of the same name)

    std::span<const float> Influence(int player) const; // 128 x 128: distributionChannels[4 * cell + player]
    std::span<const std::int32_t> Owners() const;       // ownerBuffer: -1 or the owner
    std::span<const std::int32_t> Labels() const;       // activeLabelBuffer: -1 or the chain's root label
    // Row y of Owners() as bits: bit x of word x / 64 is set when cell (x, y) has an owner.
    std::array<std::uint64_t, 2> OwnedRow(int y) const;
    // areaPixelCountBuffer: cells each player dominates (players past PlayerCount have 0).
    const std::array<std::int32_t, MaxPlayers>& AreaCounts() const;
    // chainStats: every chain, by increasing root label (allocates the list).
    std::vector<ChainStat> ChainStats() const;
    int ChainCount() const;
    // The chain whose root label is `rootLabel`; false when there is none.
    bool TryGetChain(std::int32_t rootLabel, ChainStat& chain) const;
    // GetChainLabelAtLogicalPosition / IsOccupiedAtLogicalPosition of the position held.
    std::int32_t ChainLabelAt(engine::Vec2 logicalPosition) const;
    bool IsOccupiedAt(engine::Vec2 logicalPosition) const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine;
};

} // namespace game
