#pragma once
// The one way to reach the analysis: a static facade over the back end selected for the process
// (CpuBoard unless ReplacePlatformBoard chose another). Every operation forwards its arguments unchanged.

#include "board/IPlatformBoard.h"

namespace game {

class BoardUtility {
public:
    static constexpr int MaxPlayers = 4; // the analysis has one influence channel per player

    // The selected back end, made on first use and kept for the whole process.
    static IPlatformBoard& PlatformBoard();
    // Selects another back end for the process and hands back the previous one (the game's
    // --analysis choice, board/AnalysisSelection.h; tests). Caches made by the previous back end
    // are "invalid" for the new one, so this happens before any board exists.
    static std::unique_ptr<IPlatformBoard> ReplacePlatformBoard(std::unique_ptr<IPlatformBoard> board);

    static std::unique_ptr<BaseCaches> CreateCaches() { return PlatformBoard().CreateCaches(); }
    static void Initialize(BaseCaches* c) { PlatformBoard().Initialize(c); }
    static void Dispose(BaseCaches* c) { PlatformBoard().Dispose(c); }
    static void RenderAnalysis(BaseCaches* c, const BoardState* state, std::span<const engine::Rgba> playerColors) {
        PlatformBoard().RenderAnalysis(c, state, playerColors);
    }
    static std::vector<float> GetPlayerAreasByDominance(BaseCaches* c, float size, int playerCount) {
        return PlatformBoard().GetPlayerAreasByDominance(c, size, playerCount);
    }
    static std::vector<ChainStat> GetChainStats(BaseCaches* c) { return PlatformBoard().GetChainStats(c); }
    static std::int32_t GetChainLabelAtLogicalPosition(BaseCaches* c, const BoardState* renderState,
                                                       engine::Vec2 logicalPosition) {
        return PlatformBoard().GetChainLabelAtLogicalPosition(c, renderState, logicalPosition);
    }
    static bool IsOccupiedAtLogicalPosition(BaseCaches* c, const BoardState* renderState, engine::Vec2 logicalPosition) {
        return PlatformBoard().IsOccupiedAtLogicalPosition(c, renderState, logicalPosition);
    }
    static std::vector<std::vector<std::int32_t>> GetStoneChainLabels(BaseCaches* c, const BoardState* renderState) {
        return PlatformBoard().GetStoneChainLabels(c, renderState);
    }

    // Distance of the star points from the edge, in lines: 3 above 10 lines, 2 above 4, else 1.
    static constexpr int GetStarEdgeOffset(int boardSize) { return boardSize > 10 ? 3 : boardSize > 4 ? 2 : 1; }

private:
    static std::unique_ptr<IPlatformBoard> CreatePlatformBoard();
    static std::unique_ptr<IPlatformBoard>& Slot();
};

} // namespace game
