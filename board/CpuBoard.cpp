#include "board/CpuBoard.h"

#include "engine/core/CpuFeatures.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace game {
namespace {

constexpr int N = CpuBoard::ComputeTextureSize;
constexpr int Cells = CpuBoard::CellCount;

// Four floats or ints in one register: SSE2 on x86-64, NEON on ARM, with no target flags.
typedef float F4 __attribute__((vector_size(16)));
typedef std::int32_t I4 __attribute__((vector_size(16)));

inline F4 Load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store4(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }

// Writes four cells' channels as r, g, b, a per cell (a 4 x 4 transpose).
inline void StoreInterleaved(float* out, F4 c0, F4 c1, F4 c2, F4 c3) {
#if defined(__SSE2__)
    __m128 r0 = c0, r1 = c1, r2 = c2, r3 = c3;
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(out, r0);
    _mm_storeu_ps(out + 4, r1);
    _mm_storeu_ps(out + 8, r2);
    _mm_storeu_ps(out + 12, r3);
#else
    for (int k = 0; k < 4; ++k) {
        out[4 * k + 0] = c0[k];
        out[4 * k + 1] = c1[k];
        out[4 * k + 2] = c2[k];
        out[4 * k + 3] = c3[k];
    }
#endif
}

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

engine::TextureDesc CreateDistributionMapDescriptor() {
    engine::TextureDesc d;
    d.width = N;
    d.height = N;
    d.format = engine::TextureFormat::RGBAFloat;
    d.sRGB = false;
    d.mipmaps = false;
    d.filter = engine::FilterMode::Bilinear;
    d.wrap = engine::WrapMode::Clamp;
    // The map is stored in bytes: the display reads each influence clamped to 0..1 in steps of 1/255.
    d.format = engine::TextureFormat::RGBA8;
    d.depthStencil = engine::DepthStencilFormat::Depth24Stencil8;
    return d;
}

engine::TextureDesc CreateTerritoryMapDescriptor() {
    engine::TextureDesc d = CreateDistributionMapDescriptor();
    d.sRGB = false; // the 8-bit storage format turns sRGB conversion off
    return d;
}

std::unique_ptr<engine::RenderTexture> CreateRenderTexture(const engine::TextureDesc& descriptor) {
    auto rt = std::make_unique<engine::RenderTexture>(descriptor);
    rt->Create();
    return rt;
}

void ReleaseRenderTexture(std::unique_ptr<engine::RenderTexture>& rt) {
    if (!rt) return;
    if (rt->IsCreated()) rt->Release();
    rt.reset();
}

void UploadTexture(const engine::Texture& source, engine::Texture& target) { engine::Graphics::CopyTexture(source, target); }

// Adds one stamp to a player's plane: for rows y0..y1 and columns a0..a1 (whole groups of eight),
// value = rowWeights[j] * weightsX[i] (a row weight already carries the stone's strength: it is
// wy[j] * strength), added where it reaches the cutoff. Dropped values add
// +0, which leaves the (non-negative) sums unchanged, so every cell sees exactly the additions
// of the plain per-cell loop, in the same order. The loops run down strips of columns, so one
// strip's weights stay in registers for the whole height of the stamp.
void StampRowsBaseline(float* plane, const float* weightsX, const float* rowWeights, float cutoff, int a0, int a1, int y0,
                       int y1) {
    const F4 cut = {cutoff, cutoff, cutoff, cutoff};
    for (int i = a0; i <= a1; i += 4) {
        const F4 weights = Load4(weightsX + i);
        float* cell = plane + y0 * N + i;
        for (int j = y0; j <= y1; ++j, cell += N) {
            const F4 value = rowWeights[j] * weights;
            const F4 kept = reinterpret_cast<F4>(reinterpret_cast<I4>(value) & (value >= cut));
            Store4(cell, Load4(cell) + kept);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
typedef float F8 __attribute__((vector_size(32)));
typedef std::int32_t I8 __attribute__((vector_size(32)));

// The same with eight lanes, for processors that have AVX2; same operations, same results.
// Windows up to MaxUnrolledStrips strips of eight keep every strip's weights in registers and
// walk the rows once; wider ones (small boards) walk strip by strip.
constexpr int MaxUnrolledStrips = 7;

template <int Strips>
__attribute__((target("avx2"))) void StampRowsAvx2Unrolled(float* plane, const float* weightsX, const float* rowWeights,
                                                           F8 cut, int a0, int y0, int y1) {
    F8 weights[Strips];
#pragma GCC unroll 8
    for (int s = 0; s < Strips; ++s) std::memcpy(&weights[s], weightsX + a0 + 8 * s, sizeof(F8));
    float* row = plane + y0 * N + a0;
    for (int j = y0; j <= y1; ++j, row += N) {
        const float w = rowWeights[j];
#pragma GCC unroll 8
        for (int s = 0; s < Strips; ++s) {
            F8 sum;
            std::memcpy(&sum, row + 8 * s, sizeof sum);
            const F8 value = w * weights[s];
            sum += reinterpret_cast<F8>(reinterpret_cast<I8>(value) & (value >= cut));
            std::memcpy(row + 8 * s, &sum, sizeof sum);
        }
    }
}

__attribute__((target("avx2"))) void StampRowsAvx2(float* plane, const float* weightsX, const float* rowWeights,
                                                   float cutoff, int a0, int a1, int y0, int y1) {
    F8 cut;
    for (int l = 0; l < 8; ++l) cut[l] = cutoff;
    switch ((a1 - a0 + 1) / 8) {
    case 1: return StampRowsAvx2Unrolled<1>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 2: return StampRowsAvx2Unrolled<2>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 3: return StampRowsAvx2Unrolled<3>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 4: return StampRowsAvx2Unrolled<4>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 5: return StampRowsAvx2Unrolled<5>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 6: return StampRowsAvx2Unrolled<6>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    case 7: return StampRowsAvx2Unrolled<MaxUnrolledStrips>(plane, weightsX, rowWeights, cut, a0, y0, y1);
    default: break;
    }
    for (int i = a0; i <= a1; i += 8) {
        F8 weights;
        std::memcpy(&weights, weightsX + i, sizeof weights);
        float* cell = plane + y0 * N + i;
        for (int j = y0; j <= y1; ++j, cell += N) {
            F8 sum;
            std::memcpy(&sum, cell, sizeof sum);
            const F8 value = rowWeights[j] * weights;
            sum += reinterpret_cast<F8>(reinterpret_cast<I8>(value) & (value >= cut));
            std::memcpy(cell, &sum, sizeof sum);
        }
    }
}
#endif

using StampRowsFn = void (*)(float*, const float*, const float*, float, int, int, int, int);

StampRowsFn ChooseStampRows() {
#if defined(__x86_64__) || defined(__i386__)
    if (engine::CpuFeatures::HasAvx2()) return StampRowsAvx2;
#endif
    return StampRowsBaseline;
}

// Chosen once for the processor the game runs on.
const StampRowsFn StampRows = ChooseStampRows();

// Inputs and outputs of the per-cell pass (territory, owners, areas, interleaved channels).
struct ClassifyArgs {
    const float* planes[4] = {};
    float* channels = nullptr;
    std::int32_t* owners = nullptr;
    engine::Rgba8* pixels = nullptr;
    std::uint32_t colours[5] = {}; // by owner + 1; entry 0 (unowned) is transparent
    float threshold = 0.5f;
    int players = 2;
    std::int32_t counts[4] = {};   // out: dominated cells per player
};

// Per cell this is exactly the scalar rule:
//   dominant = player 0, replaced by a later player only when strictly greater;
//   owned    = c0 + c1 + c2 + c3 >= threshold (everyone's influence together) and dominant < players;
//   counted  = c0 + c1 + c2 + c3 >  AreaEpsilon and dominant < players (no ownership threshold).
void ClassifyCellsBaseline(ClassifyArgs& a) {
    const F4 thresholdV = {a.threshold, a.threshold, a.threshold, a.threshold};
    const float eps = CpuBoard::AreaEpsilon;
    const F4 epsilonV = {eps, eps, eps, eps};
    const I4 playersV = {a.players, a.players, a.players, a.players};
    const I4 one = {1, 1, 1, 1}, two = {2, 2, 2, 2}, three = {3, 3, 3, 3}, none = {-1, -1, -1, -1};
    I4 counts[4] = {};
    for (int cell = 0; cell < Cells; cell += 4) {
        const F4 c0 = Load4(a.planes[0] + cell), c1 = Load4(a.planes[1] + cell);
        const F4 c2 = Load4(a.planes[2] + cell), c3 = Load4(a.planes[3] + cell);
        I4 dominant = {0, 0, 0, 0};
        F4 best = c0;
        I4 greater = c1 > best;
        best = greater ? c1 : best;
        dominant = greater ? one : dominant;
        greater = c2 > best;
        best = greater ? c2 : best;
        dominant = greater ? two : dominant;
        greater = c3 > best;
        dominant = greater ? three : dominant;

        const F4 sum = ((c0 + c1) + c2) + c3;
        const I4 playing = dominant < playersV;
        const I4 owner = ((sum >= thresholdV) & playing) ? dominant : none;
        const I4 counted = (sum > epsilonV) & playing; // -1 where counted
        counts[0] -= counted & (dominant == 0);
        counts[1] -= counted & (dominant == one);
        counts[2] -= counted & (dominant == two);
        counts[3] -= counted & (dominant == three);

        std::memcpy(a.owners + cell, &owner, sizeof owner);
        for (int k = 0; k < 4; ++k) std::memcpy(static_cast<void*>(&a.pixels[cell + k]), &a.colours[owner[k] + 1], 4);
        StoreInterleaved(a.channels + 4 * cell, c0, c1, c2, c3);
    }
    for (int p = 0; p < 4; ++p) a.counts[p] = counts[p][0] + counts[p][1] + counts[p][2] + counts[p][3];
}

#if defined(__x86_64__) || defined(__i386__)
// The same rule on eight cells at a time for processors with AVX2.
__attribute__((target("avx2"))) void ClassifyCellsAvx2(ClassifyArgs& a) {
    const __m256 thresholdV = _mm256_set1_ps(a.threshold);
    const __m256 epsilonV = _mm256_set1_ps(CpuBoard::AreaEpsilon);
    const __m256i playersV = _mm256_set1_epi32(a.players);
    const __m256i none = _mm256_set1_epi32(-1);
    __m256i player[4], colour[4], counts[4];
    for (int p = 0; p < 4; ++p) {
        player[p] = _mm256_set1_epi32(p);
        colour[p] = _mm256_set1_epi32(std::int32_t(a.colours[p + 1]));
        counts[p] = _mm256_setzero_si256();
    }
    for (int cell = 0; cell < Cells; cell += 8) {
        const __m256 c0 = _mm256_loadu_ps(a.planes[0] + cell), c1 = _mm256_loadu_ps(a.planes[1] + cell);
        const __m256 c2 = _mm256_loadu_ps(a.planes[2] + cell), c3 = _mm256_loadu_ps(a.planes[3] + cell);
        __m256i dominant = player[0];
        __m256 best = c0;
        __m256 greater = _mm256_cmp_ps(c1, best, _CMP_GT_OQ);
        best = _mm256_blendv_ps(best, c1, greater);
        dominant = _mm256_blendv_epi8(dominant, player[1], _mm256_castps_si256(greater));
        greater = _mm256_cmp_ps(c2, best, _CMP_GT_OQ);
        best = _mm256_blendv_ps(best, c2, greater);
        dominant = _mm256_blendv_epi8(dominant, player[2], _mm256_castps_si256(greater));
        greater = _mm256_cmp_ps(c3, best, _CMP_GT_OQ);
        dominant = _mm256_blendv_epi8(dominant, player[3], _mm256_castps_si256(greater));

        const __m256 sum = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(c0, c1), c2), c3);
        const __m256i playing = _mm256_cmpgt_epi32(playersV, dominant);
        const __m256i owned = _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(sum, thresholdV, _CMP_GE_OQ)), playing);
        const __m256i owner = _mm256_blendv_epi8(none, dominant, owned);
        const __m256i counted = _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(sum, epsilonV, _CMP_GT_OQ)), playing);
        __m256i pixel = _mm256_setzero_si256();
        for (int p = 0; p < 4; ++p) {
            const __m256i is = _mm256_cmpeq_epi32(owner, player[p]);
            pixel = _mm256_blendv_epi8(pixel, colour[p], is);
            counts[p] = _mm256_sub_epi32(counts[p], _mm256_and_si256(counted, _mm256_cmpeq_epi32(dominant, player[p])));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a.owners + cell), owner);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a.pixels + cell), pixel);

        // Channels as r, g, b, a per cell: a 4 x 8 transpose.
        const __m256 t0 = _mm256_unpacklo_ps(c0, c1), t1 = _mm256_unpackhi_ps(c0, c1);
        const __m256 t2 = _mm256_unpacklo_ps(c2, c3), t3 = _mm256_unpackhi_ps(c2, c3);
        const __m256 u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE); // cells 0 4, 1 5
        const __m256 u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE); // cells 2 6, 3 7
        float* out = a.channels + 4 * cell;
        _mm256_storeu_ps(out, _mm256_permute2f128_ps(u0, u1, 0x20));
        _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(u2, u3, 0x20));
        _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(u0, u1, 0x31));
        _mm256_storeu_ps(out + 24, _mm256_permute2f128_ps(u2, u3, 0x31));
    }
    for (int p = 0; p < 4; ++p) {
        alignas(32) std::int32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), counts[p]);
        a.counts[p] = 0;
        for (int l = 0; l < 8; ++l) a.counts[p] += lanes[l];
    }
}
#endif

using ClassifyCellsFn = void (*)(ClassifyArgs&);

ClassifyCellsFn ChooseClassifyCells() {
#if defined(__x86_64__) || defined(__i386__)
    if (engine::CpuFeatures::HasAvx2()) return ClassifyCellsAvx2;
#endif
    return ClassifyCellsBaseline;
}

const ClassifyCellsFn ClassifyCells = ChooseClassifyCells();

} // namespace

// ---- Set-up and release

void CpuBoard::Initialize(CpuBoardCaches& c) {
    if (c.isInitialized) return;
    c.distributionMap = CreateRenderTexture(CreateDistributionMapDescriptor());
    c.territoryMap = CreateRenderTexture(CreateTerritoryMapDescriptor());
    c.distributionUploadTexture = std::make_unique<engine::Texture2D>(N, N, engine::TextureFormat::RGBAFloat);
    c.territoryUploadTexture = std::make_unique<engine::Texture2D>(N, N, engine::TextureFormat::RGBA8);
    c.distributionChannels = c.distributionUploadTexture->FloatPixelData();
    std::fill(c.distributionChannels.begin(), c.distributionChannels.end(), 0.0f);
    c.territoryPixels = c.territoryUploadTexture->BytePixelData();
    std::fill(c.territoryPixels.begin(), c.territoryPixels.end(), engine::Rgba8{});
    c.ownerBuffer.assign(Cells, -1);
    c.areaPixelCountBuffer.assign(MaxPlayers, 0);
    c.labelBufferA.assign(Cells, -1);
    c.labelBufferB.assign(Cells, -1);
    c.chainOwnerBuffer.assign(Cells, -1);
    c.chainPixelCountBuffer.assign(Cells, 0);
    c.chainLibertyBuffer.assign(Cells, 0);
    c.runStart.assign(Cells, 0);
    c.runLength.assign(Cells, 0);
    c.runOwner.assign(Cells, 0);
    c.runParent.assign(Cells, 0);
    c.runCells.assign(Cells, 0);
    c.runLiberty.assign(Cells, 0);
    c.unownedMask.assign(2 * N, 0);
    c.pixelBoardX.assign(N, 0.0f);
    c.pixelBoardY.assign(N, 0.0f);
    c.tempWeightsX.assign(3 * N, 0.0f);
    c.tempWeightsY.assign(3 * N + 4, 0.0f); // row weights are written four at a time
    // One plane per player and a last one that stays zero, read in place of absent players'.
    c.influencePlanes.assign(Cells * (MaxPlayers + 1), 0.0f);
    c.weightCache.Allocate();
    c.analysedState.Reserve();
    c.analysedState.Forget();
    c.activeLabelBuffer = &c.labelBufferA;
    c.isInitialized = true;
}

void CpuBoard::Dispose(CpuBoardCaches& c) {
    if (!c.isInitialized) return;
    ReleaseRenderTexture(c.distributionMap);
    ReleaseRenderTexture(c.territoryMap);
    c.distributionChannels = {}; // views of the staging textures, which go next
    c.territoryPixels = {};
    c.distributionUploadTexture.reset();
    c.territoryUploadTexture.reset();
    c.ownerBuffer = {};
    c.areaPixelCountBuffer = {};
    c.labelBufferA = {};
    c.labelBufferB = {};
    c.activeLabelBuffer = nullptr;
    c.chainOwnerBuffer = {};
    c.chainPixelCountBuffer = {};
    c.chainLibertyBuffer = {};
    c.runStart = {};
    c.runLength = {};
    c.runOwner = {};
    c.runParent = {};
    c.runCells = {};
    c.runLiberty = {};
    c.unownedMask = {};
    c.pixelBoardX = {};
    c.pixelBoardY = {};
    c.tempWeightsX = {};
    c.tempWeightsY = {};
    c.influencePlanes = {};
    c.weightCache.Release();
    c.analysedState.Release();
    c.chainStats.clear();
    c.cachedBoardSpan = -1.0f;
    c.isInitialized = false;
}

void CpuBoard::RenderAnalysis(CpuBoardCaches& c, const BoardState* state, std::span<const engine::Rgba> playerColors) {
    if (!state || !c.isInitialized || !c.distributionMap || !c.territoryMap) return;
    const std::array<engine::Rgba8, MaxPlayers> colours = TerritoryColours(playerColors);
    // The callbacks of one placement attempt ask about one candidate: analyse it once.
    if (c.analysedState.Holds(*state, colours)) return;
    c.analysedState.Forget(); // until the new results are complete
    RenderDistributionMap(c, *state);
    RenderTerritoryMap(c, *state, colours); // also counts the dominated areas
    RunConnectedComponents(c);
    UploadDistributionTexture(c);
    UploadTerritoryTexture(c);
    c.analysedState.Store(*state, colours);
    ++c.analysisCount;
}

// ---- Influence

void CpuBoard::EnsureBoardCoordinates(CpuBoardCaches& c, float boardSpan) {
    if (std::bit_cast<std::uint32_t>(boardSpan) == std::bit_cast<std::uint32_t>(c.cachedBoardSpan)) return;
    for (int i = 0; i < N; ++i) {
        const float v = ((float(i) + 0.5f) * 0.0078125f) * boardSpan;
        c.pixelBoardX[i] = v;
        c.pixelBoardY[i] = v;
    }
    c.cachedBoardSpan = boardSpan;
}

void CpuBoard::RenderDistributionMap(CpuBoardCaches& c, const BoardState& state) {
    const float boardSpan = state.Size() - 1.0f;
    EnsureBoardCoordinates(c, boardSpan);
    // Only the planes of this state's players are stamped and read; the others are never touched.
    const int players = std::clamp(state.PlayerCount(), 0, MaxPlayers);
    std::fill(c.influencePlanes.begin(), c.influencePlanes.begin() + players * Cells, 0.0f);
    const float k = 0.5f / std::max(state.StoneVariance(), 0.0001f);
    for (int p = 0; p < state.PlayerCount(); ++p)
        for (const StonePlacement& stone : state.GetStones(p)) StampStone(c, p, stone, boardSpan, k);
    // The planes become the interleaved distributionChannels in the territory pass, which reads them anyway.
}

void CpuBoard::StampStone(CpuBoardCaches& c, int player, const StonePlacement& stone, float boardSpan, float k) {
    const float s = stone.strength;
    if (!(s > 0.0f)) return;
    // Every stone of a game has the same strength: keep the last cutoff and radius.
    if (s != c.lastStampStrength || k != c.lastStampK) {
        c.lastStampStrength = s;
        c.lastStampK = k;
        c.lastStampCutoff = std::min(0.25f * s, DistributionCutoff);
        c.lastStampRadius = std::sqrt(std::max(0.0f, -std::log(c.lastStampCutoff / s) / k));
    }
    const float cutoff = c.lastStampCutoff;
    const float radius = c.lastStampRadius;
    const float x = stone.position.x;
    const float y = stone.position.y;
    // The stone and its mirror images in the edges, so the edges reflect the field: three centre
    // columns and three centre rows, each with its window and weights found once.
    const float columns[3] = {x, -x, 2.0f * boardSpan - x};
    const float rows[3] = {y, -y, 2.0f * boardSpan - y};
    int a0[3], a1[3], y0[3], y1[3];
    bool columnOn[3], rowOn[3];
    // The twelve window edges, divided and scaled four at a time (the same operations per lane).
    const F4 span4 = {boardSpan, boardSpan, boardSpan, boardSpan};
    const F4 cells4 = {128.0f, 128.0f, 128.0f, 128.0f};
    const F4 e0 = (F4{columns[0] - radius, columns[0] + radius, columns[1] - radius, columns[1] + radius} / span4) * cells4;
    const F4 e1 = (F4{columns[2] - radius, columns[2] + radius, rows[0] - radius, rows[0] + radius} / span4) * cells4;
    const F4 e2 = (F4{rows[1] - radius, rows[1] + radius, rows[2] - radius, rows[2] + radius} / span4) * cells4;
    const float edges[12] = {e0[0], e0[1], e0[2], e0[3], e1[0], e1[1], e1[2], e1[3], e2[0], e2[1], e2[2], e2[3]};
    for (int m = 0; m < 3; ++m) {
        int first, last;
        columnOn[m] = StampWindow(edges[2 * m], edges[2 * m + 1], first, last);
        if (columnOn[m]) {
            // Zero-padded to whole groups of eight: a zero weight gives a value below the cutoff
            // (which is positive), so padding columns add nothing.
            a0[m] = first & ~7;
            a1[m] = last | 7;
            float* weights = c.tempWeightsX.data() + m * N;
            const float* w = c.weightCache.Get(columns[m], k, boardSpan, c.pixelBoardX.data(), first, last);
            // Four at a time, masked by column: entries of the memo outside first..last are never
            // used (they may not have been computed).
            const I4 lo = {first, first, first, first}, hi = {last, last, last, last};
            I4 column = I4{0, 1, 2, 3} + a0[m];
            for (int i = a0[m]; i <= a1[m]; i += 4, column += 4) {
                const I4 inside = (column >= lo) & (column <= hi);
                Store4(weights + i, reinterpret_cast<F4>(reinterpret_cast<I4>(Load4(w + i)) & inside));
            }
        }
        rowOn[m] = StampWindow(edges[6 + 2 * m], edges[6 + 2 * m + 1], y0[m], y1[m]);
        if (rowOn[m]) {
            const float* w = c.weightCache.Get(rows[m], k, boardSpan, c.pixelBoardY.data(), y0[m], y1[m]);
            // Row weights carry the strength: the per-row factor of every stamp in that row.
            float* weights = c.tempWeightsY.data() + m * N;
            const F4 strength = {s, s, s, s};
            for (int j = y0[m]; j <= y1[m]; j += 4) Store4(weights + j, Load4(w + j) * strength); // may run 3 past y1
        }
    }
    // (x, y), (-x, y), (2 span - x, y), (x, -y), (x, 2 span - y), (-x, -y), (-x, 2 span - y),
    // (2 span - x, -y), (2 span - x, 2 span - y): every cell receives its additions in this order.
    static constexpr int Images[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (const auto& [mx, my] : Images) {
        if (!columnOn[mx] || !rowOn[my]) continue; // the image lies wholly off the board
        StampGaussian(c, player, c.tempWeightsX.data() + mx * N, a0[mx], a1[mx], c.tempWeightsY.data() + my * N,
                      y0[my], y1[my], cutoff);
    }
}

void CpuBoard::StampGaussian(CpuBoardCaches& c, int player, const float* weightsX, int a0, int a1,
                             const float* rowWeights, int y0, int y1, float cutoff) {
    StampRows(c.influencePlanes.data() + player * Cells, weightsX, rowWeights, cutoff, a0, a1, y0, y1);
}

// ---- Territory and areas

engine::Rgba8 CpuBoard::GetPlayerColor32(std::span<const engine::Rgba> playerColors, int player) {
    engine::Rgba colour = player >= 0 && std::size_t(player) < playerColors.size() ? playerColors[std::size_t(player)]
                                                                                   : engine::Rgba{1, 0, 1, 1};
    return {engine::ToUnorm8(colour.r), engine::ToUnorm8(colour.g), engine::ToUnorm8(colour.b), 255};
}

// One pass over the influence planes for everything decided per cell (ClassifyCells): the
// interleaved channels, the owner and territory colour, and the dominance counts of the areas.
std::array<engine::Rgba8, CpuBoard::MaxPlayers> CpuBoard::TerritoryColours(std::span<const engine::Rgba> playerColors) {
    std::array<engine::Rgba8, MaxPlayers> colours;
    for (int p = 0; p < MaxPlayers; ++p) colours[std::size_t(p)] = GetPlayerColor32(playerColors, p);
    return colours;
}

void CpuBoard::RenderTerritoryMap(CpuBoardCaches& c, const BoardState& state,
                                  const std::array<engine::Rgba8, MaxPlayers>& colours) {
    ClassifyArgs args;
    for (int p = 0; p < MaxPlayers; ++p) {
        const int plane = p < state.PlayerCount() ? p : MaxPlayers; // the zero plane for absent players
        args.planes[p] = c.influencePlanes.data() + plane * Cells;
        // By owner + 1, so that unowned (-1) reads the transparent entry 0.
        std::memcpy(&args.colours[p + 1], &colours[std::size_t(p)], 4);
    }
    args.colours[0] = 0;
    args.channels = c.distributionChannels.data();
    args.owners = c.ownerBuffer.data();
    args.pixels = c.territoryPixels.data();
    args.threshold = state.Threshold();
    args.players = state.PlayerCount();
    ClassifyCells(args);
    for (int p = 0; p < MaxPlayers; ++p) c.areaPixelCountBuffer[std::size_t(p)] = args.counts[p];
}

std::vector<float> CpuBoard::GetPlayerAreasByDominance(CpuBoardCaches& c, float size, int playerCount) {
    if (playerCount < 0) throw engine::ArgumentOutOfRangeError("playerCount must not be negative.");
    // Refused before anything is allocated: the counts exist for four players only.
    if (playerCount > MaxPlayers) throw engine::IndexOutOfRangeError();
    std::vector<float> areas(std::size_t(playerCount), 0.0f);
    if (!c.isInitialized || c.areaPixelCountBuffer.empty()) return areas;
    for (int i = 0; i < playerCount; ++i)
        areas[std::size_t(i)] = ((size * size) * 0.000061035156f) * float(c.areaPixelCountBuffer[std::size_t(i)]);
    return areas;
}

// ---- Uploads

void CpuBoard::UploadDistributionTexture(CpuBoardCaches& c) {
    // distributionChannels already is the staging texture's pixel data.
    c.distributionUploadTexture->Apply(false, false);
    UploadTexture(*c.distributionUploadTexture, *c.distributionMap);
}

void CpuBoard::UploadTerritoryTexture(CpuBoardCaches& c) {
    // territoryPixels already is the staging texture's pixel data.
    c.territoryUploadTexture->Apply(false, false);
    UploadTexture(*c.territoryUploadTexture, *c.territoryMap);
}

} // namespace game
