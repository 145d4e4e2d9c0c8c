#pragma once
// The analysis back end on the main processor (the one the facade selects).
//
// One analysis, in order: the influence field (every stone stamps a separable, windowed Gaussian,
// mirrored in the board edges), the territory (owned where the summed influence reaches the
// threshold; the strongest player owns, ties to the lower index), the dominated area per player,
// the chains with their liberties (a chain's label is its smallest cell index; found by joining
// horizontal runs of cells, which gives the same chains as a breadth-first flood at a fraction of
// the cost), and the uploads of the distribution and territory maps. docs/Analysis.md has more.
//
// Everything is allocated by Initialize; an analysis only clears and refills (the chain list keeps
// its capacity). All arithmetic is in 32-bit floats and results are bit-exact to the plain
// per-cell formulation: the hot loops are vectorised across columns, which keeps each cell's
// order of additions, and exponentials are memoised by exact argument.

#include "board/AnalysedStateKey.h"
#include "board/GaussianWeightCache.h"
#include "board/StampedStones.h"
#include "board/StoneImages.h"
#include "board/PlatformBoard.h"
#include "engine/core/Rgba.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace game {

// Working buffers of CpuBoard (reached as CpuBoard::BoardCaches); every array is indexed by cell
// x + 128 * y unless said otherwise.
class CpuBoardCaches final : public BaseCaches {
public:
    CpuBoardCaches() = default;
    // Set before Initialize. False: no device textures at all (the maps stay null and nothing is
    // uploaded), so the caches touch no graphics device and may be used off the main thread, one
    // thread per caches object (a computer player's search).
    bool deviceTextures = true;
    std::vector<float> plainChannels;          // the influence field when there are no textures
    std::vector<engine::Rgba8> plainPixels;    // the territory colours when there are no textures

    std::unique_ptr<engine::Texture2D> distributionUploadTexture; // staging, 32-bit float RGBA
    std::unique_ptr<engine::Texture2D> territoryUploadTexture;    // staging, 8-bit RGBA
    // The influence field, 4 floats per cell (element 4 * cell + player): a view of the staging
    // texture's pixels, so the upload needs no extra copy.
    std::span<float> distributionChannels;
    std::span<engine::Rgba8> territoryPixels;     // owner's colour per cell: the staging texture's pixels
    std::vector<std::int32_t> ownerBuffer;        // -1 or player 0..3
    std::vector<std::int32_t> areaPixelCountBuffer; // 4: dominated cells per player
    std::vector<std::int32_t> labelBufferA;       // chain label per cell, -1 where unowned
    std::vector<std::int32_t> labelBufferB;       // second label buffer; filled with -1, not read here
    std::vector<std::int32_t>* activeLabelBuffer = nullptr; // the buffer the queries read
    std::vector<std::int32_t> chainOwnerBuffer;   // owner per root label
    std::vector<std::int32_t> chainPixelCountBuffer; // cell count per root label
    std::vector<std::int32_t> chainLibertyBuffer; // liberty flag per root label
    // Work buffers of the chain labelling, which joins horizontal runs of same-owner cells
    // (one entry per run, in scan order) instead of flooding cell by cell.
    std::vector<std::int32_t> runStart;   // first cell of the run
    std::vector<std::int32_t> runLength;  // cells in the run
    std::vector<std::int32_t> runOwner;   // owner of the run's cells
    std::vector<std::int32_t> runParent;  // union-find parent: always a smaller run index
    std::vector<std::int32_t> runCells;   // per run, then at a root run for the whole chain
    std::vector<std::int32_t> runLiberty; // per run, then at a root run for the whole chain
    std::vector<std::uint64_t> unownedMask; // two words per row, a bit per unowned cell
    std::vector<std::uint64_t> changeMask;  // two words per row, a bit per cell unlike its left one
    std::vector<float> pixelBoardX;               // logical X of every column centre
    std::vector<float> pixelBoardY;               // logical Y of every row centre (equal to X)
    std::vector<ChainStat> chainStats;            // chains of the last analysis
    float cachedBoardSpan = -1.0f;                // span of pixelBoardX/Y; -1 means never computed

    // One plane of 128 x 128 floats per player, plus one that stays zero: the stamps add here
    // column-contiguously, and the interleaved distributionChannels are written from the planes
    // once per analysis. Planes of players the state does not have are neither cleared nor read.
    std::vector<float> influencePlanes;
    StampedStones stampedStones; // the stones whose stamps the planes hold
    // The stones of the state before, when the planes got one stone more since, and the plane of
    // that stone's player as it was then.
    StampedStones baseStones;
    std::vector<float> savedPlane;
    int savedPlayer = 0;
    // Memoised column and row weights per centre coordinate, zero around the stamp's window: the
    // stamps read them in place (they stand for the per-stamp column weights of the plain loop).
    GaussianWeightCache weightCache;
    // Cutoff and radius of the last stamped strength and k (NaN: none yet).
    float lastStampStrength = std::numeric_limits<float>::quiet_NaN();
    float lastStampK = std::numeric_limits<float>::quiet_NaN();
    float lastStampCutoff = 0.0f;
    float lastStampRadius = 0.0f;

    // The inputs of the analysis these buffers hold: RenderAnalysis of an equal state skips the work.
    AnalysedStateKey analysedState;
    long analysisCount = 0; // analyses run (skipped ones not counted), for tests and benchmarks
};

class CpuBoard final : public PlatformBoard<CpuBoardCaches> {
public:
    static constexpr int MaxPlayers = 4;
    static constexpr int ComputeTextureSize = 128;
    static constexpr int CellCount = ComputeTextureSize * ComputeTextureSize;
    static constexpr float AreaEpsilon = 1e-6f;        // least total influence that counts for areas
    static constexpr float DistributionCutoff = StampReach::DistributionCutoff;

    using BoardCaches = CpuBoardCaches;
    using PlatformBoard<CpuBoardCaches>::Initialize;
    using PlatformBoard<CpuBoardCaches>::Dispose;
    using PlatformBoard<CpuBoardCaches>::RenderAnalysis;
    using PlatformBoard<CpuBoardCaches>::GetPlayerAreasByDominance;
    using PlatformBoard<CpuBoardCaches>::GetChainStats;
    using PlatformBoard<CpuBoardCaches>::GetChainLabelAtLogicalPosition;
    using PlatformBoard<CpuBoardCaches>::IsOccupiedAtLogicalPosition;
    using PlatformBoard<CpuBoardCaches>::GetStoneChainLabels;

    // Cell under a logical position (scale 127 over the span, halves to even), or -1 off 0..span.
    static int LogicalPositionToPixelIndex(const BoardState& renderState, engine::Vec2 logicalPosition);
    static int LogicalPositionToPixelIndex(float boardSize, engine::Vec2 logicalPosition); // the same by Size
    // A player's colour as bytes with alpha 255; magenta where no colour is given.
    static engine::Rgba8 GetPlayerColor32(std::span<const engine::Rgba> playerColors, int player);

protected:
    void Initialize(CpuBoardCaches& c) override;
    void Dispose(CpuBoardCaches& c) override;
    void RenderAnalysis(CpuBoardCaches& c, const BoardState* state, std::span<const engine::Rgba> playerColors) override;
    std::vector<float> GetPlayerAreasByDominance(CpuBoardCaches& c, float size, int playerCount) override;
    std::vector<ChainStat> GetChainStats(CpuBoardCaches& c) override;
    std::int32_t GetChainLabelAtLogicalPosition(CpuBoardCaches& c, const BoardState* renderState,
                                                engine::Vec2 logicalPosition) override;
    bool IsOccupiedAtLogicalPosition(CpuBoardCaches& c, const BoardState* renderState, engine::Vec2 logicalPosition) override;
    std::vector<std::vector<std::int32_t>> GetStoneChainLabels(CpuBoardCaches& c, const BoardState* renderState) override;

private:
    friend class CpuBoardTestAccess; // unit tests drive the private passes on hand-made grids

    static void RenderDistributionMap(CpuBoardCaches& c, const BoardState& state);
    static void RenderTerritoryMap(CpuBoardCaches& c, const BoardState& state,
                                   const std::array<engine::Rgba8, MaxPlayers>& colours);
    static void RunConnectedComponents(CpuBoardCaches& c);
    static void StampStone(CpuBoardCaches& c, int player, const StonePlacement& stone, float boardSpan,
                           float inverseDoubleVariance);
    // Recomputes the column and row centres whenever the span differs in any bit, so that they and
    // the weight memo (keyed by the exact span) always belong to the same span.
    static void EnsureBoardCoordinates(CpuBoardCaches& c, float boardSpan);
    // The territory colours of players 0..3.
    static std::array<engine::Rgba8, MaxPlayers> TerritoryColours(std::span<const engine::Rgba> playerColors);
    static void UploadDistributionTexture(CpuBoardCaches& c);
    static void UploadTerritoryTexture(CpuBoardCaches& c);
};

} // namespace game
