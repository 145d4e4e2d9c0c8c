#pragma once
// The vector kernels of the CPU analysis, written once with Google Highway and compiled for every
// target (engine/core/CpuFeatures.h). Each lane does the same IEEE operations in the same order as
// the plain per-cell formulation, so every target gives the same bits.

#include "engine/core/Rgba.h"

#include <cstdint>

namespace game::kernels {

constexpr int GridSize = 128; // cells per row and column

// One stamp of a stone or of a mirror image: columns firstX..lastX, rows firstY..lastY.
struct StampImage {
    const float* weightsX = nullptr;   // 128 column weights, zero outside firstX..lastX
    const float* rowWeights = nullptr; // 128 row weights times the strength (read in firstY..lastY)
    int firstX = 0, lastX = -1, firstY = 0, lastY = -1;
};

// Adds the stamps, in order, to a 128 x 128 plane: value = rowWeights[y] * weightsX[x], added where
// it is at least the cutoff. A dropped value (and a zero weight around the window, which the
// positive cutoff always drops) adds +0, which leaves the non-negative sums unchanged.
void StampImages(float* plane, const StampImage* images, int count, float cutoff);

// Inputs and outputs of the per-cell pass.
struct ClassifyArgs {
    const float* planes[4] = {};   // the four players' influence (a zero plane for absent players)
    float* channels = nullptr;     // out: interleaved, 4 floats per cell
    std::int32_t* owners = nullptr; // out: -1 or the owner
    engine::Rgba8* pixels = nullptr; // out: territory colour
    std::uint32_t colours[5] = {}; // by owner + 1; entry 0 (unowned) is transparent
    float threshold = 0.5f;
    float areaEpsilon = 1e-6f;
    int players = 2;
    std::int32_t counts[4] = {};   // out: dominated cells per player
};

// Per cell:
//   dominant = player 0, replaced by a later player only when strictly greater;
//   owned    = c0 + c1 + c2 + c3 >= threshold (everyone's influence together) and dominant < players;
//   counted  = c0 + c1 + c2 + c3 >  areaEpsilon and dominant < players (no ownership threshold).
void ClassifyCells(ClassifyArgs& args);

// The per-cell pass of ClassifyCells over a region of the grid, for an analysis that changes only
// part of the planes: rows firstRow..lastRow, and in row y the blocks of 16 columns whose bit is
// set in blocks[y] (bit b: columns 16 b .. 16 b + 15). The owners and areas of the region are
// written; every cell whose owner differs from the one it held sets its bit in `changed` (two
// 64-bit words per row, OR-ed in), and the counts are the change of the counted cells.
struct RegionArgs {
    const float* planes[4] = {};   // as ClassifyArgs
    const std::uint8_t* blocks = nullptr;
    int firstRow = 0, lastRow = -1;
    float threshold = 0.5f;
    float areaEpsilon = 1e-6f;
    int players = 2;
    std::int32_t* owners = nullptr; // in and out: -1 or the owner
    std::int8_t* areas = nullptr;   // in and out: the dominant player where counted, otherwise -1
    std::uint64_t* changed = nullptr;
    std::int32_t counts[4] = {}; // out: counted cells of the region per player, now less before
};
void ClassifyRegion(RegionArgs& args);

// Two 64-bit words per row of the owner grid (cells 0..63, 64..127): in `unowned` bit x is set
// where cell x is unowned; in `changes` where cell x differs from cell x - 1 (always at x = 0).
void RowMasks(const std::int32_t* owners, std::uint64_t* unowned, std::uint64_t* changes);

} // namespace game::kernels
