#pragma once
// The stamps of one stone: the stone and its mirror images in the board edges, each with its
// window on the analysis grid and its memoised weights, ready for kernels::StampImages.
//
// Mirror images make the edges reflect the field: (x, y), (-x, y), (2 span - x, y), (x, -y),
// (x, 2 span - y), (-x, -y), (-x, 2 span - y), (2 span - x, -y), (2 span - x, 2 span - y), in this
// order, which is the order every cell receives its additions in. Images wholly off the board (or
// outside the clip rectangle) are left out.

#include "board/AnalysisKernels.h"
#include "board/GaussianWeightCache.h"
#include "engine/core/Vec2.h"

namespace game {

// Cutoff and radius of the stamps of one strength: values below the cutoff are dropped, and the
// radius is where a single stamp falls to it.
struct StampReach {
    static constexpr float DistributionCutoff = 1e-6f; // a single stamp value below this is dropped
    float cutoff = 0.0f;
    float radius = 0.0f;
    static StampReach Of(float strength, float inverseDoubleVariance);
};

// Cells firstX..lastX, firstY..lastY (inclusive) of the analysis grid.
struct CellRect {
    int firstX = 0, lastX = 127, firstY = 0, lastY = 127;
};

struct StoneImageSet {
    kernels::StampImage images[9];
    int count = 0;
    CellRect bounds; // the union of the images' windows (before clipping); meaningful when count > 0
};

// The images of a stone at `position` with `strength` (> 0). `centres` are the 128 column (and
// row) centres of `span`. With `clip`, each window is cut to the rectangle, whose columns must
// start and end on whole blocks of 16 cells (the stamp kernel reads whole vectors, which must stay
// inside it); the weights are those of the whole window, so the cells inside get the same values.
// Weights are looked up only for images that remain. Without a cache only windows and bounds are
// found (the images' weights stay null).
void FindStoneImages(GaussianWeightCache* cache, const float* centres, float span, float k, float strength,
                     StampReach reach, engine::Vec2 position, const CellRect* clip, StoneImageSet& out);

} // namespace game
