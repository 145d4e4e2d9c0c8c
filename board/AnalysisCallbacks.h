#pragma once
// The three analysis callbacks that BoardState::TryPlaceStone asks for, answered through the
// facade from one caches object: each renders the analysis of the state it is given, then reads
// the result. The caches object and the colours must outlive the callbacks.

#include "board/BoardState.h"
#include "board/BoardUtility.h"

#include <span>

namespace game {

struct AnalysisCallbacks {
    BoardState::ChainStatsFn getChainStats;
    BoardState::ChainLabelAtFn getChainLabelAtLogicalPosition;
    BoardState::StoneChainLabelsFn getStoneChainLabels;

    static AnalysisCallbacks For(BaseCaches* caches, std::span<const engine::Rgba> playerColors) {
        AnalysisCallbacks cb;
        cb.getChainStats = [caches, playerColors](const BoardState& s) {
            BoardUtility::RenderAnalysis(caches, &s, playerColors);
            return BoardUtility::GetChainStats(caches);
        };
        cb.getChainLabelAtLogicalPosition = [caches, playerColors](const BoardState& s, engine::Vec2 p) {
            BoardUtility::RenderAnalysis(caches, &s, playerColors);
            return BoardUtility::GetChainLabelAtLogicalPosition(caches, &s, p);
        };
        cb.getStoneChainLabels = [caches, playerColors](const BoardState& s) {
            BoardUtility::RenderAnalysis(caches, &s, playerColors);
            return BoardUtility::GetStoneChainLabels(caches, &s);
        };
        return cb;
    }
};

} // namespace game
