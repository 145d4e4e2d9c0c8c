// Compiled once per vector target: hwy/foreach_target.h includes this file again for each.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "board/AnalysisKernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "board/AnalysisKernels.h"

#include <bit>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace game::kernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors of a power of two lanes that divides 128. Scalable vectors (SVE) may have other
// lengths, so there the kernels use four lanes.
#if HWY_HAVE_SCALABLE
using D = hn::FixedTag<float, 4>;
#else
using D = hn::ScalableTag<float>;
#endif
using DI = hn::RebindToSigned<D>;
constexpr int N = GridSize;

// Strips of `Strips` vectors side by side, their weights held in registers while the rows go by.
// (Scalable vectors cannot be held in an array: there each strip walks the rows on its own.)
template <int Strips>
HWY_INLINE void StampStrips(float* row, const float* weights, const float* rowWeights, int y0, int y1,
                            hn::Vec<D> cut) {
    const D d;
    const int lanes = int(hn::Lanes(d));
#if HWY_HAVE_SCALABLE
    for (int s = 0; s < Strips; ++s) {
        const auto w = hn::LoadU(d, weights + s * lanes);
        float* cell = row + s * lanes;
        for (int j = y0; j <= y1; ++j, cell += N) {
            const auto value = hn::Mul(hn::Set(d, rowWeights[j]), w);
            hn::StoreU(hn::Add(hn::LoadU(d, cell), hn::IfThenElseZero(hn::Ge(value, cut), value)), d, cell);
        }
    }
#else
    hn::Vec<D> w[Strips];
#pragma GCC unroll 12
    for (int s = 0; s < Strips; ++s) w[s] = hn::LoadU(d, weights + s * lanes);
    for (int j = y0; j <= y1; ++j, row += N) {
        const auto r = hn::Set(d, rowWeights[j]);
#pragma GCC unroll 12
        for (int s = 0; s < Strips; ++s) {
            const auto value = hn::Mul(r, w[s]);
            float* cell = row + s * lanes;
            hn::StoreU(hn::Add(hn::LoadU(d, cell), hn::IfThenElseZero(hn::Ge(value, cut), value)), d, cell);
        }
    }
#endif
}

// Up to MaxStrips strips walk the rows once; wider windows (small boards) in several passes.
// Four-lane vectors need more strips for the same window: twelve, with sixteen registers.
constexpr int MaxStrips = hn::MaxLanes(D()) == 4 ? 12 : 8;

void StampImagesLanes(float* plane, const StampImage* images, int count, float cutoff) {
    const D d;
    const int lanes = int(hn::Lanes(d)); // a power of two that divides 128 on every target built
    const auto cut = hn::Set(d, cutoff);
    for (int m = 0; m < count; ++m) {
        const StampImage& im = images[m];
        // The window widened to whole vectors; the weights there are zero.
        const int a0 = im.firstX & ~(lanes - 1);
        const int a1 = im.lastX | (lanes - 1);
        int strips = (a1 - a0 + 1) / lanes;
        float* row = plane + im.firstY * N + a0;
        const float* weights = im.weightsX + a0;
        const float* rw = im.rowWeights;
        const int y0 = im.firstY, y1 = im.lastY;
        for (; strips > MaxStrips; strips -= MaxStrips, row += MaxStrips * lanes, weights += MaxStrips * lanes)
            StampStrips<MaxStrips>(row, weights, rw, y0, y1, cut);
        switch (strips) {
        case 1: StampStrips<1>(row, weights, rw, y0, y1, cut); break;
        case 2: StampStrips<2>(row, weights, rw, y0, y1, cut); break;
        case 3: StampStrips<3>(row, weights, rw, y0, y1, cut); break;
        case 4: StampStrips<4>(row, weights, rw, y0, y1, cut); break;
        case 5: StampStrips<5>(row, weights, rw, y0, y1, cut); break;
        case 6: StampStrips<6>(row, weights, rw, y0, y1, cut); break;
        case 7: StampStrips<7>(row, weights, rw, y0, y1, cut); break;
        case 8: StampStrips<8>(row, weights, rw, y0, y1, cut); break;
        case 9: StampStrips<9>(row, weights, rw, y0, y1, cut); break;
        case 10: StampStrips<10>(row, weights, rw, y0, y1, cut); break;
        case 11: StampStrips<11>(row, weights, rw, y0, y1, cut); break;
        case 12: StampStrips<12>(row, weights, rw, y0, y1, cut); break;
        default: break;
        }
    }
}

// `greater ? later : best` with greater = later > best. On x86 that is exactly what the maximum
// instruction returns for (later, best), NaN included, in one step; other processors' maximum
// treats NaN differently, so there it stays a selection.
HWY_INLINE hn::Vec<D> Later(hn::Mask<D> greater, hn::Vec<D> later, hn::Vec<D> best) {
#if HWY_ARCH_X86 && HWY_TARGET != HWY_SCALAR
    (void)greater;
    return hn::Max(later, best);
#else
    return hn::IfThenElse(greater, later, best);
#endif
}

// The per-cell decision for one vector of cells: the dominant player (0..3); owned where everyone's
// influence together reaches the threshold and the dominant player plays; counted where it exceeds
// the area epsilon and the dominant player plays. (Out parameters, not a struct: scalable vectors
// cannot be members.)
HWY_INLINE void Classify(hn::Vec<D> c0, hn::Vec<D> c1, hn::Vec<D> c2, hn::Vec<D> c3, hn::Vec<D> threshold,
                         hn::Vec<D> epsilon, hn::Vec<DI> players, hn::Vec<DI>& dominant, hn::Mask<DI>& owned,
                         hn::Mask<DI>& counted) {
    const DI di;
    auto best = c0;
    auto greater = hn::Gt(c1, best);
    best = Later(greater, c1, best);
    dominant = hn::And(hn::VecFromMask(di, hn::RebindMask(di, greater)), hn::Set(di, 1));
    greater = hn::Gt(c2, best);
    best = Later(greater, c2, best);
    dominant = hn::IfThenElse(hn::RebindMask(di, greater), hn::Set(di, 2), dominant);
    greater = hn::Gt(c3, best);
    dominant = hn::IfThenElse(hn::RebindMask(di, greater), hn::Set(di, 3), dominant);

    const auto sum = hn::Add(hn::Add(hn::Add(c0, c1), c2), c3);
    const auto playing = hn::Lt(dominant, players);
    owned = hn::And(hn::RebindMask(di, hn::Ge(sum, threshold)), playing);
    counted = hn::And(hn::RebindMask(di, hn::Gt(sum, epsilon)), playing);
}

// Counted cells per player, lane by lane (a true mask lane is -1).
HWY_INLINE void Count(hn::Vec<DI> dominant, hn::Mask<DI> counted, hn::Vec<DI>& n0, hn::Vec<DI>& n1, hn::Vec<DI>& n2,
                      hn::Vec<DI>& n3) {
    const DI di;
    n0 = hn::Sub(n0, hn::VecFromMask(di, hn::And(counted, hn::Eq(dominant, hn::Zero(di)))));
    n1 = hn::Sub(n1, hn::VecFromMask(di, hn::And(counted, hn::Eq(dominant, hn::Set(di, 1)))));
    n2 = hn::Sub(n2, hn::VecFromMask(di, hn::And(counted, hn::Eq(dominant, hn::Set(di, 2)))));
    n3 = hn::Sub(n3, hn::VecFromMask(di, hn::And(counted, hn::Eq(dominant, hn::Set(di, 3)))));
}

HWY_INLINE void SumCounts(hn::Vec<DI> n0, hn::Vec<DI> n1, hn::Vec<DI> n2, hn::Vec<DI> n3, std::int32_t* counts) {
    const DI di;
    counts[0] = hn::GetLane(hn::SumOfLanes(di, n0));
    counts[1] = hn::GetLane(hn::SumOfLanes(di, n1));
    counts[2] = hn::GetLane(hn::SumOfLanes(di, n2));
    counts[3] = hn::GetLane(hn::SumOfLanes(di, n3));
}

void ClassifyCellsLanes(ClassifyArgs& a) {
    const D d;
    const DI di;
    const hn::RebindToUnsigned<D> du;
    const int lanes = int(hn::Lanes(d));
    // Locals, so that the stores below cannot be taken to change them.
    const float* const p0 = a.planes[0];
    const float* const p1 = a.planes[1];
    const float* const p2 = a.planes[2];
    const float* const p3 = a.planes[3];
    float* const channels = a.channels;
    std::int32_t* const owners = a.owners;
    auto* const pixels = reinterpret_cast<std::uint32_t*>(a.pixels);
    const auto threshold = hn::Set(d, a.threshold);
    const auto epsilon = hn::Set(d, a.areaEpsilon);
    const auto players = hn::Set(di, a.players);
    const auto none = hn::Set(di, -1);
#if HWY_TARGET == HWY_SCALAR
    const auto one = hn::Set(di, 1), two = hn::Set(di, 2), three = hn::Set(di, 3);
    const auto colour0 = hn::Set(du, a.colours[1]), colour1 = hn::Set(du, a.colours[2]);
    const auto colour2 = hn::Set(du, a.colours[3]), colour3 = hn::Set(du, a.colours[4]);
#else
    // The players' colours in lanes 0..3, looked up by the dominant player.
    alignas(64) std::uint32_t table[64] = {a.colours[1], a.colours[2], a.colours[3], a.colours[4]};
    const auto colours = hn::Load(du, table);
#endif
    auto n0 = hn::Zero(di), n1 = hn::Zero(di), n2 = hn::Zero(di), n3 = hn::Zero(di);
    for (int cell = 0; cell < N * N; cell += lanes) {
        const auto c0 = hn::LoadU(d, p0 + cell), c1 = hn::LoadU(d, p1 + cell);
        const auto c2 = hn::LoadU(d, p2 + cell), c3 = hn::LoadU(d, p3 + cell);
        hn::Vec<DI> dominant;
        hn::Mask<DI> owned, counted;
        Classify(c0, c1, c2, c3, threshold, epsilon, players, dominant, owned, counted);
        Count(dominant, counted, n0, n1, n2, n3);

        // The owner's colour: the dominant player's where owned, transparent elsewhere.
#if HWY_TARGET == HWY_SCALAR
        auto colour = hn::IfThenElse(hn::RebindMask(du, hn::Eq(dominant, one)), colour1, colour0);
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Eq(dominant, two)), colour2, colour);
        colour = hn::IfThenElse(hn::RebindMask(du, hn::Eq(dominant, three)), colour3, colour);
#else
        const auto colour = hn::TableLookupLanes(colours, hn::IndicesFromVec(du, dominant));
#endif
        hn::StoreU(hn::IfThenElse(owned, dominant, none), di, owners + cell);
        hn::StoreU(hn::IfThenElseZero(hn::RebindMask(du, owned), colour), du, pixels + cell);
        hn::StoreInterleaved4(c0, c1, c2, c3, d, channels + 4 * cell);
    }
    SumCounts(n0, n1, n2, n3, a.counts);
}

// Bits of a mask of `lanes` lanes, lane 0 in bit 0. (Read back byte by byte: a wider load of
// bytes just stored one at a time would wait for the stores.)
HWY_INLINE std::uint64_t MaskBits(DI di, hn::Mask<DI> m) {
    std::uint8_t bytes[8];
    const std::size_t written = hn::StoreMaskBits(di, m, bytes);
    std::uint64_t bits = bytes[0];
    for (std::size_t i = 1; i < written; ++i) bits |= std::uint64_t(bytes[i]) << (8 * i);
    return bits;
}

// Takes the cells an earlier pass counted (their dominant player, or -1) off the counts.
HWY_INLINE void Uncount(hn::Vec<DI> area, hn::Vec<DI>& n0, hn::Vec<DI>& n1, hn::Vec<DI>& n2, hn::Vec<DI>& n3) {
    const DI di;
    n0 = hn::Add(n0, hn::VecFromMask(di, hn::Eq(area, hn::Zero(di))));
    n1 = hn::Add(n1, hn::VecFromMask(di, hn::Eq(area, hn::Set(di, 1))));
    n2 = hn::Add(n2, hn::VecFromMask(di, hn::Eq(area, hn::Set(di, 2))));
    n3 = hn::Add(n3, hn::VecFromMask(di, hn::Eq(area, hn::Set(di, 3))));
}

void ClassifyRegionLanes(RegionArgs& a) {
    const D d;
    const DI di;
    const hn::Rebind<std::int8_t, DI> d8;
    const int lanes = int(hn::Lanes(d));
    const float* const p0 = a.planes[0];
    const float* const p1 = a.planes[1];
    const float* const p2 = a.planes[2];
    const float* const p3 = a.planes[3];
    std::int32_t* const owners = a.owners;
    std::int8_t* const areas = a.areas;
    std::uint64_t* const changed = a.changed;
    const auto threshold = hn::Set(d, a.threshold);
    const auto epsilon = hn::Set(d, a.areaEpsilon);
    const auto players = hn::Set(di, a.players);
    const auto none = hn::Set(di, -1);
    auto n0 = hn::Zero(di), n1 = hn::Zero(di), n2 = hn::Zero(di), n3 = hn::Zero(di);
    for (int y = a.firstRow; y <= a.lastRow; ++y) {
        for (unsigned blocks = a.blocks[y]; blocks != 0; blocks &= blocks - 1) {
            const int x0 = 16 * std::countr_zero(blocks);
            for (int x = x0; x < x0 + 16; x += lanes) {
                const int cell = y * N + x;
                hn::Vec<DI> dominant;
                hn::Mask<DI> owned, counted;
                Classify(hn::LoadU(d, p0 + cell), hn::LoadU(d, p1 + cell), hn::LoadU(d, p2 + cell),
                         hn::LoadU(d, p3 + cell), threshold, epsilon, players, dominant, owned, counted);
                // Most cells of a region keep their area and owner: those vectors write nothing.
                const auto area = hn::IfThenElse(counted, dominant, none);
                const auto before = hn::PromoteTo(di, hn::LoadU(d8, areas + cell));
                if (!hn::AllFalse(di, hn::Ne(area, before))) {
                    Count(dominant, counted, n0, n1, n2, n3);
                    Uncount(before, n0, n1, n2, n3);
                    hn::StoreU(hn::DemoteTo(d8, area), d8, areas + cell);
                }
                const auto owner = hn::IfThenElse(owned, dominant, none);
                const auto differs = hn::Ne(owner, hn::LoadU(di, owners + cell));
                if (hn::AllFalse(di, differs)) continue;
                hn::StoreU(owner, di, owners + cell);
                changed[2 * y + x / 64] |= MaskBits(di, differs) << (x % 64);
            }
        }
    }
    SumCounts(n0, n1, n2, n3, a.counts);
}

void RowMasksLanes(const std::int32_t* owners, std::uint64_t* unowned, std::uint64_t* changes) {
    const DI di;
    const int lanes = int(hn::Lanes(di));
    const auto zero = hn::Zero(di);
    // Whole bytes of mask bits go straight into the words (little-endian bit order, as the chain
    // pass reads them); narrower vectors gather their bits first.
    const bool wholeBytes = lanes >= 8 && std::endian::native == std::endian::little;
    for (int y = 0; y < N; ++y) {
        const std::int32_t* row = owners + y * N;
        auto* unownedBytes = reinterpret_cast<std::uint8_t*>(unowned + 2 * y);
        auto* changeBytes = reinterpret_cast<std::uint8_t*>(changes + 2 * y);
        std::uint64_t u[2] = {}, c[2] = {};
        for (int x = 0; x < N; x += lanes) {
            const auto o = hn::LoadU(di, row + x);
            hn::Mask<DI> differs;
            if (x > 0) {
                differs = hn::Ne(o, hn::LoadU(di, row + x - 1));
            } else {
                // Cell 0 has no cell before it in its row: compare the rest with their left cells
                // (cell 0 with itself; its bit is set below).
                alignas(64) std::int32_t left[64];
                left[0] = row[0];
                for (int i = 1; i < lanes; ++i) left[i] = row[i - 1];
                differs = hn::Ne(o, hn::Load(di, left));
            }
            const auto isUnowned = hn::Lt(o, zero);
            if (wholeBytes) {
                hn::StoreMaskBits(di, isUnowned, unownedBytes + x / 8);
                hn::StoreMaskBits(di, differs, changeBytes + x / 8);
            } else {
                u[x / 64] |= MaskBits(di, isUnowned) << (x % 64);
                c[x / 64] |= MaskBits(di, differs) << (x % 64);
            }
        }
        if (!wholeBytes) {
            unowned[2 * y] = u[0];
            unowned[2 * y + 1] = u[1];
            changes[2 * y] = c[0];
            changes[2 * y + 1] = c[1];
        }
        changes[2 * y] |= 1; // a row always starts a stretch
    }
}

} // namespace game::kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "engine/core/SimdDispatch.h"

namespace game::kernels {

TESSEL_SIMD_EXPORT(StampImagesLanes);
TESSEL_SIMD_EXPORT(ClassifyCellsLanes);
TESSEL_SIMD_EXPORT(RowMasksLanes);
TESSEL_SIMD_EXPORT(ClassifyRegionLanes);

void StampImages(float* plane, const StampImage* images, int count, float cutoff) {
    TESSEL_SIMD_CALL(StampImagesLanes)(plane, images, count, cutoff);
}

void ClassifyCells(ClassifyArgs& args) { TESSEL_SIMD_CALL(ClassifyCellsLanes)(args); }

void ClassifyRegion(RegionArgs& args) { TESSEL_SIMD_CALL(ClassifyRegionLanes)(args); }

void RowMasks(const std::int32_t* owners, std::uint64_t* unowned, std::uint64_t* changes) {
    TESSEL_SIMD_CALL(RowMasksLanes)(owners, unowned, changes);
}

} // namespace game::kernels
#endif
