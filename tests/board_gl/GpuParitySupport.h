#pragma once
// Fixture of the GPU back end's tests: a GL context with compute, one DefaultBoard and one
// CpuBoard caches object, and snapshots of what each analysis left, for comparing the two.

#include "board/CpuBoard.h"
#include "board/DefaultBoard.h"

#include "tests/engine_gl/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

// Reaches DefaultBoard's private passes (friend of DefaultBoard).
class DefaultBoardTestAccess {
public:
    // Labels a hand-made owner grid; the caches then hold no state's analysis.
    static void LabelOwners(DefaultBoardCaches& c, const std::vector<std::int32_t>& owners) {
        c.analysedState.Forget();
        c.ownerBuffer->SetData(std::span<const std::int32_t>(owners));
        DefaultBoard::RunConnectedComponents(c);
        DefaultBoard::RunChainStats(c);
    }
};

// Reaches CpuBoard's private labelling (friend of CpuBoard).
class CpuBoardTestAccess {
public:
    static void RunConnectedComponents(CpuBoardCaches& c) {
        c.analysedState.Forget();
        CpuBoard::RunConnectedComponents(c);
    }
};

// What one analysis left in a caches object, read back.
struct Snapshot {
    std::vector<float> channels; // 4 per cell
    std::vector<std::int32_t> owners;
    std::vector<std::int32_t> labels;
    std::vector<std::int32_t> areaCounts;
    std::vector<ChainStat> chains; // by root label
};

inline Snapshot Read(const CpuBoardCaches& c) {
    Snapshot s;
    s.channels.assign(c.distributionChannels.begin(), c.distributionChannels.end());
    s.owners = c.ownerBuffer;
    s.labels = *c.activeLabelBuffer;
    s.areaCounts = c.areaPixelCountBuffer;
    s.chains = c.chainStats;
    return s;
}

inline Snapshot Read(const DefaultBoardCaches& c, std::vector<ChainStat> chains) {
    Snapshot s;
    for (const engine::Rgba& p : c.distributionMap->ReadPixels()) s.channels.insert(s.channels.end(), {p.r, p.g, p.b, p.a});
    s.owners = c.ownerBuffer->GetData<std::int32_t>(0, DefaultBoard::CellCount);
    s.labels = c.activeLabelBuffer->GetData<std::int32_t>(0, DefaultBoard::CellCount);
    s.areaCounts = c.areaPixelCountBuffer->GetData<std::int32_t>(0, 4);
    s.chains = std::move(chains); // as the back end lists them: compared as they come
    return s;
}

class GpuBoardTest : public engine::testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        gpuOwned = gpu.CreateCaches();
        gpu.Initialize(gpuOwned.get());
        cpuOwned = cpu.CreateCaches();
        cpu.Initialize(cpuOwned.get());
    }
    void TearDown() override {
        if (gpuOwned) gpu.Dispose(gpuOwned.get());
        if (cpuOwned) cpu.Dispose(cpuOwned.get());
        gpuOwned.reset();
        cpuOwned.reset();
        GlTest::TearDown();
    }

    DefaultBoardCaches& G() { return static_cast<DefaultBoardCaches&>(*gpuOwned); }
    CpuBoardCaches& C() { return static_cast<CpuBoardCaches&>(*cpuOwned); }
    void RenderBoth(const BoardState& s) {
        gpu.RenderAnalysis(gpuOwned.get(), &s, colours);
        cpu.RenderAnalysis(cpuOwned.get(), &s, colours);
    }
    Snapshot ReadGpu() { return Read(G(), gpu.GetChainStats(gpuOwned.get())); }
    Snapshot ReadCpu() { return Read(C()); }

    DefaultBoard gpu;
    CpuBoard cpu;
    std::unique_ptr<BaseCaches> gpuOwned;
    std::unique_ptr<BaseCaches> cpuOwned;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
};

} // namespace game
