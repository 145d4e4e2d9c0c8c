#include "board/StoneImages.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Four floats in one register (SSE2 on x86-64, NEON on ARM, with no target flags), for the
// window edges of a stone's stamps.
typedef float F4 __attribute__((vector_size(16)));

// A stamp's first and last column (or row) from its window edges already scaled to cells,
// lo = ((centre - radius) / span) * 128 and hi = ((centre + radius) / span) * 128: floor and ceil,
// clamped to the grid; false when the window lies wholly off it. The tests are written on the
// unclamped floats, so huge or non-finite inputs never reach an integer conversion.
bool StampWindow(float lo, float hi, int& first, int& last) {
    if (!(lo < 128.0f) || !(hi > -1.0f)) return false; // floor(lo) > 127 or ceil(hi) < 0, or NaN
    first = lo > 0.0f ? int(lo) : 0;                    // truncation is floor for positive values
    if (hi < 127.0f) {
        const int t = int(hi);
        last = float(t) < hi ? t + 1 : t; // ceil
    } else {
        last = 127;
    }
    return last >= first;
}

} // namespace

StampReach StampReach::Of(float strength, float k) {
    StampReach r;
    r.cutoff = std::min(0.25f * strength, DistributionCutoff);
    r.radius = std::sqrt(std::max(0.0f, -std::log(r.cutoff / strength) / k));
    return r;
}

void FindStoneImages(GaussianWeightCache* cache, const float* centres, float span, float k, float strength,
                     StampReach reach, engine::Vec2 position, const CellRect* clip, StoneImageSet& out) {
    out.count = 0;
    const float radius = reach.radius;
    const float x = position.x;
    const float y = position.y;
    // Three centre columns and three centre rows, each with its window and weights found once.
    const float columns[3] = {x, -x, 2.0f * span - x};
    const float rows[3] = {y, -y, 2.0f * span - y};
    int x0[3], x1[3], y0[3], y1[3];
    bool columnOn[3], rowOn[3];
    // The twelve window edges, divided and scaled four at a time (the same operations per lane).
    const F4 span4 = {span, span, span, span};
    const F4 cells4 = {128.0f, 128.0f, 128.0f, 128.0f};
    const F4 e0 = (F4{columns[0] - radius, columns[0] + radius, columns[1] - radius, columns[1] + radius} / span4) * cells4;
    const F4 e1 = (F4{columns[2] - radius, columns[2] + radius, rows[0] - radius, rows[0] + radius} / span4) * cells4;
    const F4 e2 = (F4{rows[1] - radius, rows[1] + radius, rows[2] - radius, rows[2] + radius} / span4) * cells4;
    const float edges[12] = {e0[0], e0[1], e0[2], e0[3], e1[0], e1[1], e1[2], e1[3], e2[0], e2[1], e2[2], e2[3]};
    CellRect bounds{128, -1, 128, -1};
    for (int m = 0; m < 3; ++m) {
        columnOn[m] = StampWindow(edges[2 * m], edges[2 * m + 1], x0[m], x1[m]);
        rowOn[m] = StampWindow(edges[6 + 2 * m], edges[6 + 2 * m + 1], y0[m], y1[m]);
    }
    static constexpr int Images[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    // Which images remain, before any weight is looked up.
    bool keep[9] = {};
    bool columnUsed[3] = {}, rowUsed[3] = {};
    for (int i = 0; i < 9; ++i) {
        const int mx = Images[i][0], my = Images[i][1];
        if (!columnOn[mx] || !rowOn[my]) continue; // the image lies wholly off the board
        bounds.firstX = std::min(bounds.firstX, x0[mx]);
        bounds.lastX = std::max(bounds.lastX, x1[mx]);
        bounds.firstY = std::min(bounds.firstY, y0[my]);
        bounds.lastY = std::max(bounds.lastY, y1[my]);
        if (clip && (x1[mx] < clip->firstX || x0[mx] > clip->lastX || y1[my] < clip->firstY || y0[my] > clip->lastY))
            continue;
        keep[i] = true;
        columnUsed[mx] = rowUsed[my] = true;
    }
    out.bounds = bounds;
    const GaussianWeightCache::Weights* columnWeights[3] = {};
    const GaussianWeightCache::Weights* rowWeights[3] = {};
    if (cache) {
        cache->NextStone(); // the six lookups below stay valid together
        for (int m = 0; m < 3; ++m) {
            if (columnUsed[m]) columnWeights[m] = &cache->Get(columns[m], k, span, strength, centres, x0[m], x1[m]);
            if (rowUsed[m]) rowWeights[m] = &cache->Get(rows[m], k, span, strength, centres, y0[m], y1[m]);
        }
    }
    for (int i = 0; i < 9; ++i) {
        if (!keep[i]) continue;
        const int mx = Images[i][0], my = Images[i][1];
        kernels::StampImage& im = out.images[out.count++];
        im.weightsX = cache ? columnWeights[mx]->plain.data() : nullptr;
        im.rowWeights = cache ? rowWeights[my]->scaled.data() : nullptr;
        im.firstX = x0[mx];
        im.lastX = x1[mx];
        im.firstY = y0[my];
        im.lastY = y1[my];
        if (clip) {
            im.firstX = std::max(im.firstX, clip->firstX);
            im.lastX = std::min(im.lastX, clip->lastX);
            im.firstY = std::max(im.firstY, clip->firstY);
            im.lastY = std::min(im.lastY, clip->lastY);
        }
    }
}

} // namespace game
