#pragma once
// Shared fixtures of the board tests: an initialised caches object, and (ReferenceAnalysis.h) the
// plain, unoptimised formulation that CpuBoard must match bit for bit.

#include "board/BoardUtility.h"
#include "board/CpuBoard.h"

#include "ReferenceAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {

// Reaches CpuBoard's private passes (friend of CpuBoard).
class CpuBoardTestAccess {
public:
    // Labels a hand-made owner grid; the caches then hold no state's analysis.
    static void RunConnectedComponents(CpuBoardCaches& c) {
        c.analysedState.Forget();
        CpuBoard::RunConnectedComponents(c);
    }
};

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        owned = BoardUtility::CreateCaches();
        BoardUtility::Initialize(owned.get());
        caches = static_cast<CpuBoardCaches*>(owned.get());
    }
    void TearDown() override { BoardUtility::Dispose(owned.get()); }

    void Render(const BoardState& s) { BoardUtility::RenderAnalysis(owned.get(), &s, colours); }
    void Render(const BoardState& s, std::span<const engine::Rgba> playerColours) {
        BoardUtility::RenderAnalysis(owned.get(), &s, playerColours);
    }
    int Owner(int x, int y) const { return caches->ownerBuffer[std::size_t(x + 128 * y)]; }

    std::unique_ptr<BaseCaches> owned;
    CpuBoardCaches* caches = nullptr;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
};

} // namespace game
