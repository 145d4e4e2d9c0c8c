#pragma once
// The analysis back end: turns a BoardState into influence, territory, areas and chains on the
// 128 x 128 analysis grid (cell index x + 128 * y over the logical square 0..span).
//
// Queries (areas, chains, labels) read only what the last RenderAnalysis on the same caches left:
// a caller that wants results for a state renders that state first. Passing a caches object of
// another back end, or none, throws engine::Error("invalid").

#include "board/BaseCaches.h"
#include "board/BoardState.h"
#include "board/ChainStat.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace game {

class IPlatformBoard {
public:
    virtual ~IPlatformBoard() = default;

    // A new caches object of the back end's own type, not yet initialised.
    virtual std::unique_ptr<BaseCaches> CreateCaches() = 0;
    // Allocates the textures and buffers; nothing when already initialised.
    virtual void Initialize(BaseCaches* c) = 0;
    // Releases them; nothing when not initialised. The caches may be initialised again.
    virtual void Dispose(BaseCaches* c) = 0;
    // The whole analysis of `state` into `c`, both textures included. Nothing for a null state.
    virtual void RenderAnalysis(BaseCaches* c, const BoardState* state, std::span<const engine::Rgba> playerColors) = 0;
    // Each player's dominated area in logical units squared of a board of side `size`.
    virtual std::vector<float> GetPlayerAreasByDominance(BaseCaches* c, float size, int playerCount) = 0;
    // One entry per chain, by increasing root label; a new list each call.
    virtual std::vector<ChainStat> GetChainStats(BaseCaches* c) = 0;
    // Label of the cell at the position, or -1 (unowned, off the board, not initialised).
    virtual std::int32_t GetChainLabelAtLogicalPosition(BaseCaches* c, const BoardState* renderState,
                                                        engine::Vec2 logicalPosition) = 0;
    // Whether the cell at the position has an owner.
    virtual bool IsOccupiedAtLogicalPosition(BaseCaches* c, const BoardState* renderState,
                                             engine::Vec2 logicalPosition) = 0;
    // Per player (in order), the label under each of that player's stones (in stone order).
    virtual std::vector<std::vector<std::int32_t>> GetStoneChainLabels(BaseCaches* c, const BoardState* renderState) = 0;
};

} // namespace game
