#pragma once
// The analysis back end on the GPU: the same four results as CpuBoard (influence, territory,
// areas, chains with liberties) from nine compute kernels in "Shaders/BoardDistribution", one
// thread per cell in 8 x 8 groups, writing both maps of the caches on the GPU.
//
// One analysis, in order: the distribution (one small stone buffer per player slot, made and
// released by the call), the territory with its colours, the dominated areas (atomic counts), the
// labels (init, then propagation passes between two label buffers until a pass changes nothing,
// at most MaxCclIterations; each pass costs one dispatch and one blocking read of the changed
// flag), the chain statistics per root label. GetChainStats compacts the chains on the GPU, reads
// back only the count and the records and sorts them by root label, as every back end lists them.
// Label and occupancy queries read back one integer each. docs/GpuAnalysis.md has the costs.
//
// Like CpuBoard's, the caches remember the inputs they analysed: RenderAnalysis of an equal state
// (with equal colours) issues no GPU work. The distribution map keeps full float values.
//
// Needs a graphics device with compute (engine/compute); Initialize throws Error naming what is
// missing (no compute, no shader resource, a kernel not found).

#include "board/AnalysedStateKey.h"
#include "board/PlatformBoard.h"
#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/ComputeShader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace game {

// GPU buffers and kernels of DefaultBoard (reached as DefaultBoard::BoardCaches).
class DefaultBoardCaches final : public BaseCaches {
public:
    DefaultBoardCaches() = default;

    std::unique_ptr<engine::ComputeShader> distributionShader; // "Shaders/BoardDistribution"
    std::unique_ptr<engine::ComputeBuffer> ownerBuffer;          // -1 or player 0..3 per cell
    std::unique_ptr<engine::ComputeBuffer> areaPixelCountBuffer; // 4: dominated cells per player
    std::unique_ptr<engine::ComputeBuffer> labelBufferA;         // labels, ping
    std::unique_ptr<engine::ComputeBuffer> labelBufferB;         // labels, pong
    engine::ComputeBuffer* activeLabelBuffer = nullptr; // written by the last pass; none before the first analysis
    std::unique_ptr<engine::ComputeBuffer> cclChangedBuffer;     // 1: nonzero when a pass changed a label
    std::unique_ptr<engine::ComputeBuffer> chainOwnerBuffer;     // owner per root label
    std::unique_ptr<engine::ComputeBuffer> chainPixelCountBuffer; // cell count per root label
    std::unique_ptr<engine::ComputeBuffer> chainLibertyBuffer;   // liberty flag per root label
    std::unique_ptr<engine::ComputeBuffer> compactChainStatBuffer; // append: ChainStat records
    std::unique_ptr<engine::ComputeBuffer> compactChainStatCountBuffer; // raw: the record count
    int distributionKernel = -1;
    int territoryKernel = -1;
    int clearAreaPixelCountsKernel = -1;
    int accumulateAreaPixelCountsKernel = -1;
    int cclInitKernel = -1;
    int cclPropagateKernel = -1;
    int clearChainStatsKernel = -1;
    int accumulateChainStatsKernel = -1;
    int compactChainStatsKernel = -1;

    // The inputs of the analysis these buffers hold: RenderAnalysis of an equal state skips the work.
    AnalysedStateKey analysedState;
    long analysisCount = 0;   // analyses run (skipped ones not counted), for tests and benchmarks
    int lastPassCount = 0;    // propagation passes of the last analysis
    long stoneBuffersLive = 0; // temporary stone buffers not yet released (0 between analyses)
};

class DefaultBoard final : public PlatformBoard<DefaultBoardCaches> {
public:
    static constexpr int MaxPlayers = 4;
    static constexpr int ComputeTextureSize = 128;
    static constexpr int CellCount = ComputeTextureSize * ComputeTextureSize;
    static constexpr const char* DistributionShaderResourcePath = "Shaders/BoardDistribution";
    static constexpr int MaxCclIterations = 16384; // most propagation passes per analysis
    static constexpr int ThreadGroupSize = 8;      // threads per group along x and along y
    static constexpr float AreaEpsilon = 1e-6f;

    using BoardCaches = DefaultBoardCaches;
    using PlatformBoard<DefaultBoardCaches>::Initialize;
    using PlatformBoard<DefaultBoardCaches>::Dispose;
    using PlatformBoard<DefaultBoardCaches>::RenderAnalysis;
    using PlatformBoard<DefaultBoardCaches>::GetPlayerAreasByDominance;
    using PlatformBoard<DefaultBoardCaches>::GetChainStats;
    using PlatformBoard<DefaultBoardCaches>::GetChainLabelAtLogicalPosition;
    using PlatformBoard<DefaultBoardCaches>::IsOccupiedAtLogicalPosition;
    using PlatformBoard<DefaultBoardCaches>::GetStoneChainLabels;

    // Cell under a logical position (the CPU back end's mapping), or -1 off 0..span.
    static int LogicalPositionToPixelIndex(const BoardState& renderState, engine::Vec2 logicalPosition);

protected:
    void Initialize(DefaultBoardCaches& c) override;
    void Dispose(DefaultBoardCaches& c) override;
    void RenderAnalysis(DefaultBoardCaches& c, const BoardState* state, std::span<const engine::Rgba> playerColors) override;
    std::vector<float> GetPlayerAreasByDominance(DefaultBoardCaches& c, float size, int playerCount) override;
    std::vector<ChainStat> GetChainStats(DefaultBoardCaches& c) override;
    std::int32_t GetChainLabelAtLogicalPosition(DefaultBoardCaches& c, const BoardState* renderState,
                                                engine::Vec2 logicalPosition) override;
    bool IsOccupiedAtLogicalPosition(DefaultBoardCaches& c, const BoardState* renderState,
                                     engine::Vec2 logicalPosition) override;
    std::vector<std::vector<std::int32_t>> GetStoneChainLabels(DefaultBoardCaches& c, const BoardState* renderState) override;

private:
    friend class DefaultBoardTestAccess; // unit tests label hand-made owner grids

    static void RenderDistributionMap(DefaultBoardCaches& c, const BoardState& state);
    static void RenderTerritoryMap(DefaultBoardCaches& c, const BoardState& state, std::span<const engine::Rgba> playerColors);
    static void RunDominantAreaStats(DefaultBoardCaches& c, const BoardState& state);
    static void RunConnectedComponents(DefaultBoardCaches& c);
    static void RunChainStats(DefaultBoardCaches& c);
    static void AllocateConnectivityBuffers(DefaultBoardCaches& c);
    static void ReleaseBuffer(std::unique_ptr<engine::ComputeBuffer>& buffer);
};

} // namespace game
