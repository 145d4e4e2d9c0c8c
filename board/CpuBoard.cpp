#include "board/CpuBoard.h"

#include "board/AnalysisKernels.h"
#include "board/StoneImages.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {
namespace {

constexpr int N = CpuBoard::ComputeTextureSize;
constexpr int Cells = CpuBoard::CellCount;

engine::TextureDesc CreateDistributionMapDescriptor() {
    engine::TextureDesc d;
    d.width = N;
    d.height = N;
    d.format = engine::TextureFormat::RGBAFloat;
    d.sRGB = false;
    d.mipmaps = false;
    d.filter = engine::FilterMode::Bilinear;
    d.wrap = engine::WrapMode::Clamp;
    // Full floats, as the GPU back end keeps them: the display reads the faint influence far from
    // the stones, where the areas are still counted.
    d.depthStencil = engine::DepthStencilFormat::Depth24Stencil8;
    return d;
}

engine::TextureDesc CreateTerritoryMapDescriptor() {
    engine::TextureDesc d = CreateDistributionMapDescriptor();
    d.format = engine::TextureFormat::RGBA8;
    d.sRGB = false; // the 8-bit storage format turns sRGB conversion off
    return d;
}

void UploadTexture(const engine::Texture& source, engine::Texture& target) { engine::Graphics::CopyTexture(source, target); }

} // namespace

// ---- Set-up and release

void CpuBoard::Initialize(CpuBoardCaches& c) {
    if (c.isInitialized) return;
    if (c.deviceTextures) {
        c.distributionMap = engine::RenderTexture::MakeCreated(CreateDistributionMapDescriptor());
        c.territoryMap = engine::RenderTexture::MakeCreated(CreateTerritoryMapDescriptor());
        c.distributionUploadTexture = std::make_unique<engine::Texture2D>(N, N, engine::TextureFormat::RGBAFloat);
        c.territoryUploadTexture = std::make_unique<engine::Texture2D>(N, N, engine::TextureFormat::RGBA8);
        c.distributionChannels = c.distributionUploadTexture->FloatPixelData();
        c.territoryPixels = c.territoryUploadTexture->BytePixelData();
    } else {
        c.plainChannels.assign(std::size_t(Cells) * 4, 0.0f);
        c.plainPixels.assign(Cells, engine::Rgba8{});
        c.distributionChannels = c.plainChannels;
        c.territoryPixels = c.plainPixels;
    }
    std::fill(c.distributionChannels.begin(), c.distributionChannels.end(), 0.0f);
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
    c.changeMask.assign(2 * N, 0);
    c.pixelBoardX.assign(N, 0.0f);
    c.pixelBoardY.assign(N, 0.0f);
    // One plane per player and a last one that stays zero, read in place of absent players'.
    c.influencePlanes.assign(Cells * (MaxPlayers + 1), 0.0f);
    c.savedPlane.assign(Cells, 0.0f);
    c.savedPlayer = 0;
    c.stampedStones.Reserve();
    c.stampedStones.Forget();
    c.baseStones.Reserve();
    c.baseStones.Forget();
    c.weightCache.Allocate();
    c.analysedState.Reserve();
    c.analysedState.Forget();
    c.activeLabelBuffer = &c.labelBufferA;
    c.isInitialized = true;
}

void CpuBoard::Dispose(CpuBoardCaches& c) {
    if (!c.isInitialized) return;
    engine::RenderTexture::Dispose(c.distributionMap);
    engine::RenderTexture::Dispose(c.territoryMap);
    c.distributionChannels = {}; // views of the staging textures, which go next
    c.territoryPixels = {};
    c.distributionUploadTexture.reset();
    c.territoryUploadTexture.reset();
    c.plainChannels = {};
    c.plainPixels = {};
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
    c.changeMask = {};
    c.pixelBoardX = {};
    c.pixelBoardY = {};
    c.influencePlanes = {};
    c.savedPlane = {};
    c.stampedStones.Release();
    c.baseStones.Release();
    c.weightCache.Release();
    c.analysedState.Release();
    c.chainStats.clear();
    c.cachedBoardSpan = -1.0f;
    c.isInitialized = false;
}

void CpuBoard::RenderAnalysis(CpuBoardCaches& c, const BoardState* state, std::span<const engine::Rgba> playerColors) {
    if (!state || !c.isInitialized) return;
    if (c.deviceTextures && (!c.distributionMap || !c.territoryMap)) return;
    const std::array<engine::Rgba8, MaxPlayers> colours = TerritoryColours(playerColors);
    // The callbacks of one placement attempt ask about one candidate: analyse it once.
    if (c.analysedState.Holds(*state, colours)) return;
    c.analysedState.Forget(); // until the new results are complete
    RenderDistributionMap(c, *state);
    RenderTerritoryMap(c, *state, colours); // also counts the dominated areas
    RunConnectedComponents(c);
    if (c.deviceTextures) {
        UploadDistributionTexture(c);
        UploadTerritoryTexture(c);
    }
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
    const float k = 0.5f / std::max(state.StoneVariance(), 0.0001f);
    float* const planes = c.influencePlanes.data();
    const auto stampLast = [&](int player) { StampStone(c, player, state.GetStones(player).back(), boardSpan, k); };
    const auto restoreSaved = [&] { std::copy_n(c.savedPlane.data(), Cells, planes + c.savedPlayer * Cells); };
    const auto save = [&](int player) {
        std::copy_n(planes + player * Cells, Cells, c.savedPlane.data());
        c.savedPlayer = player;
    };

    // The planes hold the stamps of the last state, and savedPlane one player's plane of the state
    // before it when that one had a stone less: previews and placement candidates (the shown
    // position plus one stone) and the shown position again after them cost one stamp or none.
    int player = 0;
    switch (c.stampedStones.Compare(state, player)) {
    case StampedStones::Relation::Same:
        return;
    case StampedStones::Relation::OneMore:
        save(player);
        c.baseStones.CopyFrom(c.stampedStones);
        stampLast(player);
        c.stampedStones.Store(state);
        return;
    case StampedStones::Relation::Other:
        break;
    }
    switch (c.baseStones.Compare(state, player)) {
    case StampedStones::Relation::Same:
        restoreSaved();
        c.stampedStones.CopyFrom(c.baseStones);
        return;
    case StampedStones::Relation::OneMore:
        restoreSaved();
        if (player != c.savedPlayer) save(player);
        stampLast(player);
        c.stampedStones.Store(state);
        return;
    case StampedStones::Relation::Other:
        break;
    }

    // Only the planes of this state's players are stamped and read; the others are never touched.
    c.stampedStones.Forget(); // until the planes are complete
    c.baseStones.Forget();
    const int players = std::clamp(state.PlayerCount(), 0, MaxPlayers);
    std::fill(c.influencePlanes.begin(), c.influencePlanes.begin() + players * Cells, 0.0f);
    for (int p = 0; p < state.PlayerCount(); ++p)
        for (const StonePlacement& stone : state.GetStones(p)) StampStone(c, p, stone, boardSpan, k);
    c.stampedStones.Store(state);
    // The planes become the interleaved distributionChannels in the territory pass, which reads them anyway.
}

void CpuBoard::StampStone(CpuBoardCaches& c, int player, const StonePlacement& stone, float boardSpan, float k) {
    const float s = stone.strength;
    if (!(s > 0.0f)) return;
    // Every stone of a game has the same strength: keep the last cutoff and radius.
    if (s != c.lastStampStrength || k != c.lastStampK) {
        c.lastStampStrength = s;
        c.lastStampK = k;
        const StampReach reach = StampReach::Of(s, k);
        c.lastStampCutoff = reach.cutoff;
        c.lastStampRadius = reach.radius;
    }
    StoneImageSet set;
    FindStoneImages(&c.weightCache, c.pixelBoardX.data(), boardSpan, k, s, {c.lastStampCutoff, c.lastStampRadius},
                    stone.position, nullptr, set);
    if (set.count > 0)
        kernels::StampImages(c.influencePlanes.data() + player * Cells, set.images, set.count, c.lastStampCutoff);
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
    kernels::ClassifyArgs args;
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
    args.areaEpsilon = AreaEpsilon;
    args.players = state.PlayerCount();
    kernels::ClassifyCells(args);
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
    // distributionChannels is the staging texture's pixel data, in the map's own format: written
    // straight into the map (no float framebuffer needed, which OpenGL ES may lack).
    c.distributionMap->Storage()->Upload(std::as_bytes(c.distributionChannels));
}

void CpuBoard::UploadTerritoryTexture(CpuBoardCaches& c) {
    // territoryPixels already is the staging texture's pixel data.
    c.territoryUploadTexture->Apply(false, false);
    UploadTexture(*c.territoryUploadTexture, *c.territoryMap);
}

} // namespace game
