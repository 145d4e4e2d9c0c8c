/*
 * Runs the board analysis as a chain of compute dispatches and answers queries by reading small
 * pieces of the resulting buffers back to the CPU. Data flows one way: stones are uploaded and
 * summed into the distribution map, the territory stage turns that map into colours and an owner
 * per cell, the labelling stage groups owned cells, and the chain stage gathers totals per label.
 * Each stage reads what earlier ones left in the caches, so the order in RenderAnalysis is fixed.
 * All state lives in the caches passed in. The label queries depend on activeLabelBuffer, which
 * stays null until a labelling has run.
 */
#include "board/DefaultBoard.h"

#include "board/CpuBoard.h"
#include "board/GpuStonePlacement.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr int N = DefaultBoard::ComputeTextureSize;
constexpr int Cells = DefaultBoard::CellCount;
// The division has to be exact: with a grid size that is not a multiple of 8, the last cells would
// get no thread. The two map dispatches round up instead.
constexpr int Groups = N / DefaultBoard::ThreadGroupSize; // 16 x 16 groups cover the grid

engine::TextureDesc CreateDistributionMapDescriptor() {
    engine::TextureDesc d;
    d.width = N;
    d.height = N;
    d.format = engine::TextureFormat::RGBAFloat; // full float values, no clamping
    d.sRGB = false;
    d.mipmaps = false;
    d.filter = engine::FilterMode::Bilinear;
    d.wrap = engine::WrapMode::Clamp;
    d.renderTarget = true;
    d.depthStencil = engine::DepthStencilFormat::None;
    // The kernels write the maps directly as output textures, which needs random write access. The
    // territory map inherits this setting.
    d.randomWrite = true;
    return d;
}

engine::TextureDesc CreateTerritoryMapDescriptor() {
    engine::TextureDesc d = CreateDistributionMapDescriptor();
    d.format = engine::TextureFormat::RGBA8;
    d.sRGB = false; // the project renders in gamma space
    return d;
}

std::unique_ptr<engine::ComputeBuffer> MakeBuffer(int count, int stride,
                                                  engine::ComputeBufferType type = engine::ComputeBufferType::Default) {
    return std::make_unique<engine::ComputeBuffer>(count, stride, type);
}

// Builds a CPU copy as long as the buffer and uploads it in one go. It suits buffers with one
// 32-bit integer per element, since the element count is taken as the number of integers.
void Fill(engine::ComputeBuffer& buffer, std::int32_t value) {
    const std::vector<std::int32_t> values(std::size_t(buffer.Count()), value);
    buffer.SetData(std::span<const std::int32_t>(values));
}

// Fetches a single integer, with index counted in integers. The call waits for the GPU to finish
// its pending work, so its cost lies in the wait rather than in the four bytes.
std::int32_t ReadOne(const engine::ComputeBuffer& buffer, int index) { return buffer.GetData<std::int32_t>(index, 1)[0]; }

// A colour as the shader's vector: colour i, or magenta where none is given.
std::array<float, 4> PlayerColour(std::span<const engine::Rgba> playerColors, int i) {
    if (std::size_t(i) < playerColors.size()) {
        const engine::Rgba& c = playerColors[std::size_t(i)];
        return {c.r, c.g, c.b, c.a};
    }
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

// These tables are indexed by player slot and walked up to MaxPlayers, so raising that limit needs
// new entries here and matching names in the shader.
const char* const StoneCountNames[4] = {"_Player0StoneCount", "_Player1StoneCount", "_Player2StoneCount", "_Player3StoneCount"};
const char* const StoneBufferNames[4] = {"_Player0Stones", "_Player1Stones", "_Player2Stones", "_Player3Stones"};
const char* const ColourNames[4] = {"_PlayerColor0", "_PlayerColor1", "_PlayerColor2", "_PlayerColor3"};

} // namespace

// ---- Set-up and release

void DefaultBoard::Initialize(DefaultBoardCaches& c) {
    if (c.isInitialized) return;
    try {
        // Dispose leaves the shader loaded, so caches that are initialised again after a Dispose
        // reuse it and just look up the kernels anew.
        if (!c.distributionShader) c.distributionShader = engine::ComputeShader::Load(DistributionShaderResourcePath);
        engine::ComputeShader& s = *c.distributionShader;
        c.distributionKernel = s.FindKernel("CSDistribution");
        c.territoryKernel = s.FindKernel("CSTerritory");
        c.clearAreaPixelCountsKernel = s.FindKernel("CSClearAreaPixelCounts");
        c.accumulateAreaPixelCountsKernel = s.FindKernel("CSAccumulateAreaPixelCounts");
        c.cclInitKernel = s.FindKernel("CSInitLabels");
        c.cclPropagateKernel = s.FindKernel("CSPropagateLabels");
        c.clearChainStatsKernel = s.FindKernel("CSClearChainStats");
        c.accumulateChainStatsKernel = s.FindKernel("CSAccumulateChainStats");
        c.compactChainStatsKernel = s.FindKernel("CSCompactChainStats");
        c.distributionMap = engine::RenderTexture::MakeCreated(CreateDistributionMapDescriptor());
        c.territoryMap = engine::RenderTexture::MakeCreated(CreateTerritoryMapDescriptor());
        AllocateConnectivityBuffers(c);
    } catch (...) {
        // Nothing half made stays behind; the caches read as never initialised.
        c.isInitialized = true;
        // Dispose returns at once unless the flag is set, which is why it was raised just before.
        // Dispose lowers it again, and members not yet created are null, which ReleaseBuffer
        // accepts.
        Dispose(c);
        throw;
    }
    c.analysedState.Reserve();
    // Fresh buffers hold no analysis. A key that still matched would make RenderAnalysis skip the
    // work and leave them unfilled.
    c.analysedState.Forget();
    c.activeLabelBuffer = nullptr;
    c.isInitialized = true;
}

void DefaultBoard::AllocateConnectivityBuffers(DefaultBoardCaches& c) {
    using engine::ComputeBufferType;
    c.ownerBuffer = MakeBuffer(Cells, 4);
    c.areaPixelCountBuffer = MakeBuffer(MaxPlayers, 4);
    c.labelBufferA = MakeBuffer(Cells, 4);
    c.labelBufferB = MakeBuffer(Cells, 4);
    c.cclChangedBuffer = MakeBuffer(1, 4);
    // The three chain buffers are indexed by root label. A label is itself a cell index, so they
    // need one slot per cell although few slots are in use at a time.
    c.chainOwnerBuffer = MakeBuffer(Cells, 4);
    c.chainPixelCountBuffer = MakeBuffer(Cells, 4);
    c.chainLibertyBuffer = MakeBuffer(Cells, 4);
    // Sized for the extreme case in which each cell is a chain of its own, 128 * 128 = 16384
    // records. The stride is that of ChainStat, so the record the kernel appends must have the
    // same layout.
    c.compactChainStatBuffer = MakeBuffer(Cells, int(sizeof(ChainStat)), ComputeBufferType::Append);
    c.compactChainStatCountBuffer = MakeBuffer(1, 4, ComputeBufferType::Raw);
    // Neutral contents until the first analysis: nothing owned, no labels.
    Fill(*c.ownerBuffer, -1);
    Fill(*c.labelBufferA, -1);
    Fill(*c.labelBufferB, -1);
    Fill(*c.chainOwnerBuffer, -1);
}

// Frees the GPU resource before dropping the object, and leaves the pointer null, so a second call
// does nothing.
void DefaultBoard::ReleaseBuffer(std::unique_ptr<engine::ComputeBuffer>& buffer) {
    if (buffer) buffer->Release();
    buffer.reset();
}

void DefaultBoard::Dispose(DefaultBoardCaches& c) {
    if (!c.isInitialized) return;
    engine::RenderTexture::Dispose(c.distributionMap);
    engine::RenderTexture::Dispose(c.territoryMap);
    ReleaseBuffer(c.ownerBuffer);
    ReleaseBuffer(c.areaPixelCountBuffer);
    ReleaseBuffer(c.labelBufferA);
    ReleaseBuffer(c.labelBufferB);
    ReleaseBuffer(c.cclChangedBuffer);
    ReleaseBuffer(c.chainOwnerBuffer);
    ReleaseBuffer(c.chainPixelCountBuffer);
    ReleaseBuffer(c.chainLibertyBuffer);
    ReleaseBuffer(c.compactChainStatBuffer);
    ReleaseBuffer(c.compactChainStatCountBuffer);
    // This is a plain pointer into label buffer A or B, both gone by now. Clearing it also makes
    // the label queries return their empty answers.
    c.activeLabelBuffer = nullptr;
    c.analysedState.Release();
    c.lastPassCount = 0;
    c.isInitialized = false;
}

// ---- Analysis

void DefaultBoard::RenderAnalysis(DefaultBoardCaches& c, const BoardState* state, std::span<const engine::Rgba> playerColors) {
    // Without a state or set-up caches the call does nothing, and whatever was analysed before
    // remains in place.
    if (!state || !c.isInitialized || !c.distributionMap || !c.territoryMap) return;
    // The colours are part of the key because the territory map is painted with them: the same
    // stones in other colours need a new analysis. They are compared as 8-bit values.
    std::array<engine::Rgba8, MaxPlayers> colours;
    for (int p = 0; p < MaxPlayers; ++p) colours[std::size_t(p)] = CpuBoard::GetPlayerColor32(playerColors, p);
    // The callbacks of one placement attempt ask about one candidate: analyse it once.
    if (c.analysedState.Holds(*state, colours)) return;
    // If a stage throws, the key stays forgotten, so the next call with the same state runs the
    // analysis again instead of accepting half-written buffers.
    c.analysedState.Forget(); // until the new results are complete
    RenderDistributionMap(c, *state);
    RenderTerritoryMap(c, *state, playerColors);
    RunDominantAreaStats(c, *state);
    RunConnectedComponents(c);
    RunChainStats(c);
    c.analysedState.Store(*state, colours);
    ++c.analysisCount;
}

void DefaultBoard::RenderDistributionMap(DefaultBoardCaches& c, const BoardState& state) {
    engine::ComputeShader& s = *c.distributionShader;
    const int k = c.distributionKernel;
    s.SetTexture(k, "_DistributionOutput", *c.distributionMap);
    // Despite its name, the shader value is the span between the first and last line: a board of
    // size 19 sends 18.
    s.SetFloat("_BoardSize", state.Size() - 1.0f);
    // The floor keeps a zero or tiny variance from reaching the shader.
    s.SetFloat("_StoneVariance", std::max(state.StoneVariance(), 1e-4f));
    s.SetInt("_TextureWidth", c.distributionMap->Width());
    s.SetInt("_TextureHeight", c.distributionMap->Height());

    // Released whatever happens below (the failure then goes on).
    struct StoneBuffers {
        DefaultBoardCaches& c;
        std::array<std::unique_ptr<engine::ComputeBuffer>, MaxPlayers> buffers;
        // Runs when the function returns, after the dispatch has been issued, or while an
        // exception passes through. Slots not yet filled are null and leave the live count alone.
        ~StoneBuffers() {
            for (auto& b : buffers)
                if (b) {
                    ReleaseBuffer(b);
                    --c.stoneBuffersLive;
                }
        }
    } temp{c, {}};

    std::vector<GpuStonePlacement> records;
    // Goes through all four slots, not just the players present. Shader values persist between
    // analyses, so a slot skipped here would keep the stone count of an earlier state with more
    // players.
    for (int p = 0; p < MaxPlayers; ++p) {
        const int n = p < state.PlayerCount() ? int(state.GetStones(p).size()) : 0;
        // An empty slot still gets a buffer of one record, so no buffer of length zero is made and
        // each stone name has something bound. The count of 0 sent below marks it as empty.
        temp.buffers[std::size_t(p)] = MakeBuffer(std::max(1, n), int(sizeof(GpuStonePlacement)));
        ++c.stoneBuffersLive;
        s.SetInt(StoneCountNames[p], n);
        s.SetBuffer(k, StoneBufferNames[p], *temp.buffers[std::size_t(p)]);
        if (n > 0) {
            records.clear();
            for (const StonePlacement& stone : state.GetStones(p)) {
                // A stone with a non-finite coordinate or strength adds nothing, as on the CPU.
                const bool finite = std::isfinite(stone.position.x) && std::isfinite(stone.position.y) &&
                                    std::isfinite(stone.strength);
                // Such a stone keeps its record with strength 0 instead of being dropped, because
                // the upload must hold as many records as the count n already sent.
                records.push_back({stone.position, finite ? stone.strength : 0.0f});
            }
            temp.buffers[std::size_t(p)]->SetData(std::span<const GpuStonePlacement>(records));
        }
    }
    // Adding 7 before dividing rounds up to whole groups of 8: 128 gives 135 / 8 = 16, and a width
    // of 130 would give 17.
    s.Dispatch(k, (c.distributionMap->Width() + 7) / 8, (c.distributionMap->Height() + 7) / 8, 1);
}

void DefaultBoard::RenderTerritoryMap(DefaultBoardCaches& c, const BoardState& state, std::span<const engine::Rgba> playerColors) {
    engine::ComputeShader& s = *c.distributionShader;
    const int k = c.territoryKernel;
    s.SetTexture(k, "_DistributionInput", *c.distributionMap);
    s.SetTexture(k, "_TerritoryOutput", *c.territoryMap);
    s.SetBuffer(k, "_OwnerBuffer", *c.ownerBuffer);
    s.SetInt("_TextureWidth", c.territoryMap->Width());
    s.SetInt("_TextureHeight", c.territoryMap->Height());
    s.SetInt("_PlayerCount", state.PlayerCount());
    s.SetFloat("_Threshold", state.Threshold());
    // All four colours are sent whatever the player count, with magenta filling the slots the
    // caller left out, so no colour from an earlier call survives.
    for (int i = 0; i < MaxPlayers; ++i) s.SetVector(ColourNames[i], PlayerColour(playerColors, i));
    s.Dispatch(k, (c.territoryMap->Width() + 7) / 8, (c.territoryMap->Height() + 7) / 8, 1);
}

void DefaultBoard::RunDominantAreaStats(DefaultBoardCaches& c, const BoardState& state) {
    engine::ComputeShader& s = *c.distributionShader;
    s.SetInt("_TextureWidth", N);
    s.SetInt("_TextureHeight", N);
    s.SetInt("_PlayerCount", state.PlayerCount());
    s.SetFloat("_AreaEpsilon", AreaEpsilon);
    s.SetBuffer(c.clearAreaPixelCountsKernel, "_AreaPixelCountBuffer", *c.areaPixelCountBuffer);
    // One group is enough here, as there are four counters to clear rather than a value per cell.
    // It must come first, since the next kernel adds to what the counters hold.
    s.Dispatch(c.clearAreaPixelCountsKernel, 1, 1, 1);
    s.SetTexture(c.accumulateAreaPixelCountsKernel, "_DistributionInput", *c.distributionMap);
    // Buffers and textures are bound per kernel, so the same buffer is bound again for the second
    // one. Integers and floats are set once for the whole shader.
    s.SetBuffer(c.accumulateAreaPixelCountsKernel, "_AreaPixelCountBuffer", *c.areaPixelCountBuffer);
    s.Dispatch(c.accumulateAreaPixelCountsKernel, Groups, Groups, 1);
}

// Needs nothing but the owner buffer. Labels start in buffer A, and passes then alternate: the
// first reads A and writes B, the second reads B and writes A.
void DefaultBoard::RunConnectedComponents(DefaultBoardCaches& c) {
    engine::ComputeShader& s = *c.distributionShader;
    s.SetInt("_TextureWidth", N);
    s.SetInt("_TextureHeight", N);
    s.SetBuffer(c.cclInitKernel, "_OwnerBuffer", *c.ownerBuffer);
    s.SetBuffer(c.cclInitKernel, "_LabelBufferWrite", *c.labelBufferA);
    s.Dispatch(c.cclInitKernel, Groups, Groups, 1);

    engine::ComputeBuffer* read = c.labelBufferA.get();
    engine::ComputeBuffer* write = c.labelBufferB.get();
    const std::int32_t zero = 0;
    int passes = 0;
    for (int pass = 0; pass < MaxCclIterations; ++pass) {
        // The flag has to be back at zero before each pass, or a change reported by an earlier
        // pass would keep the loop going to its limit.
        c.cclChangedBuffer->SetData(std::span<const std::int32_t>(&zero, 1));
        s.SetInt("_CclFirstPass", pass == 0 ? 1 : 0); // the write buffer holds an older analysis
        s.SetBuffer(c.cclPropagateKernel, "_OwnerBuffer", *c.ownerBuffer);
        s.SetBuffer(c.cclPropagateKernel, "_LabelBufferRead", *read);
        s.SetBuffer(c.cclPropagateKernel, "_LabelBufferWrite", *write);
        s.SetBuffer(c.cclPropagateKernel, "_CclChangedBuffer", *c.cclChangedBuffer);
        s.Dispatch(c.cclPropagateKernel, Groups, Groups, 1);
        // Counts the closing pass that finds nothing to change: if the labels settle in the second
        // pass, the third confirms it and the count is 3.
        passes = pass + 1;
        if (ReadOne(*c.cclChangedBuffer, 0) == 0) break; // waits for the GPU
        // Leaves before the swap, so that write still names the buffer just filled. Swapping first
        // would publish the labels the last pass had read.
        if (pass + 1 == MaxCclIterations) break;          // the guard: these labels stand
        std::swap(read, write);
    }
    c.activeLabelBuffer = write;
    c.lastPassCount = passes;
}

// Clears the per-label slots across the whole grid, then accumulates from owners and labels. The
// clear matters because the roots of this analysis usually differ from those of the last, whose
// totals would otherwise remain.
void DefaultBoard::RunChainStats(DefaultBoardCaches& c) {
    if (!c.activeLabelBuffer) return;
    engine::ComputeShader& s = *c.distributionShader;
    s.SetInt("_TextureWidth", N);
    s.SetInt("_TextureHeight", N);
    const int clear = c.clearChainStatsKernel;
    s.SetBuffer(clear, "_ChainOwnerBuffer", *c.chainOwnerBuffer);
    s.SetBuffer(clear, "_ChainPixelCountBuffer", *c.chainPixelCountBuffer);
    s.SetBuffer(clear, "_ChainHasLibertyBuffer", *c.chainLibertyBuffer);
    s.Dispatch(clear, Groups, Groups, 1);
    const int acc = c.accumulateChainStatsKernel;
    s.SetBuffer(acc, "_OwnerBuffer", *c.ownerBuffer);
    s.SetBuffer(acc, "_LabelBufferRead", *c.activeLabelBuffer);
    s.SetBuffer(acc, "_ChainOwnerBuffer", *c.chainOwnerBuffer);
    s.SetBuffer(acc, "_ChainPixelCountBuffer", *c.chainPixelCountBuffer);
    s.SetBuffer(acc, "_ChainHasLibertyBuffer", *c.chainLibertyBuffer);
    s.Dispatch(acc, Groups, Groups, 1);
}

// ---- Queries

std::vector<float> DefaultBoard::GetPlayerAreasByDominance(DefaultBoardCaches& c, float size, int playerCount) {
    // The range checks come before the check for set-up, so a bad player count throws even on
    // caches that were never initialised. A valid count then yields zeros.
    if (playerCount < 0) throw engine::ArgumentOutOfRangeError("playerCount must not be negative.");
    if (playerCount > MaxPlayers) throw engine::IndexOutOfRangeError(); // four counters only
    std::vector<float> areas(std::size_t(playerCount), 0.0f);
    if (!c.isInitialized || !c.areaPixelCountBuffer) return areas;
    const std::vector<std::int32_t> counts = c.areaPixelCountBuffer->GetData<std::int32_t>(0, MaxPlayers);
    for (int i = 0; i < playerCount; ++i)
        areas[std::size_t(i)] = ((size * size) * 0.000061035156f) * float(counts[std::size_t(i)]);
    return areas;
}

std::vector<ChainStat> DefaultBoard::GetChainStats(DefaultBoardCaches& c) {
    std::vector<ChainStat> stats;
    if (!c.isInitialized || !c.activeLabelBuffer) return stats;
    engine::ComputeShader& s = *c.distributionShader;
    // An append buffer keeps its counter between dispatches. Without the reset, a second query
    // would add its records behind those of the first.
    c.compactChainStatBuffer->SetCounterValue(0);
    s.SetInt("_TextureWidth", N);
    s.SetInt("_TextureHeight", N);
    const int k = c.compactChainStatsKernel;
    s.SetBuffer(k, "_OwnerBuffer", *c.ownerBuffer);
    s.SetBuffer(k, "_LabelBufferRead", *c.activeLabelBuffer);
    s.SetBuffer(k, "_ChainOwnerBuffer", *c.chainOwnerBuffer);
    s.SetBuffer(k, "_ChainPixelCountBuffer", *c.chainPixelCountBuffer);
    s.SetBuffer(k, "_ChainHasLibertyBuffer", *c.chainLibertyBuffer);
    s.SetBuffer(k, "_CompactChainStatBuffer", *c.compactChainStatBuffer);
    s.Dispatch(k, Groups, Groups, 1);
    // The number of appended records lives in a hidden counter, which must be copied into an
    // ordinary buffer before the CPU can read it.
    engine::ComputeBuffer::CopyCount(*c.compactChainStatBuffer, *c.compactChainStatCountBuffer, 0);
    const int count = ReadOne(*c.compactChainStatCountBuffer, 0);
    // The limit keeps the read within the capacity of the buffer, whatever the counter says.
    if (count > 0) stats = c.compactChainStatBuffer->GetData<ChainStat>(0, std::min(count, Cells));
    // The kernel appends in whatever order its threads run; callers get the list by root label.
    std::sort(stats.begin(), stats.end(), [](const ChainStat& a, const ChainStat& b) { return a.rootLabel < b.rootLabel; });
    return stats;
}

// Uses the CPU mapping so that both back ends pick the same cell. On a board of size 19, position
// (9, 0) gives 9 / 18 * 127 = 63.5, rounded to the even 64, hence cell 64; (18, 18) gives 127 +
// 128 * 127 = 16383.
int DefaultBoard::LogicalPositionToPixelIndex(const BoardState& renderState, engine::Vec2 logicalPosition) {
    return CpuBoard::LogicalPositionToPixelIndex(renderState, logicalPosition);
}

std::int32_t DefaultBoard::GetChainLabelAtLogicalPosition(DefaultBoardCaches& c, const BoardState* renderState,
                                                          engine::Vec2 logicalPosition) {
    if (!c.isInitialized || !renderState || !c.activeLabelBuffer) return -1;
    const int cell = LogicalPositionToPixelIndex(*renderState, logicalPosition);
    if (cell < 0) return -1;
    // The label comes from the last analysis, while the state passed in serves to map the
    // position. The caller must have analysed that state first for the answer to fit it.
    return ReadOne(*c.activeLabelBuffer, cell);
}

// Needs no check for a finished analysis: the owner buffer is filled with -1 at set-up, so each
// cell reads as free until the territory stage writes it.
bool DefaultBoard::IsOccupiedAtLogicalPosition(DefaultBoardCaches& c, const BoardState* renderState,
                                               engine::Vec2 logicalPosition) {
    if (!c.isInitialized || !renderState || !c.ownerBuffer) return false;
    const int cell = LogicalPositionToPixelIndex(*renderState, logicalPosition);
    if (cell < 0) return false;
    return ReadOne(*c.ownerBuffer, cell) >= 0;
}

std::vector<std::vector<std::int32_t>> DefaultBoard::GetStoneChainLabels(DefaultBoardCaches& c, const BoardState* renderState) {
    std::vector<std::vector<std::int32_t>> labels;
    if (!c.isInitialized || !renderState || !c.activeLabelBuffer) return labels;
    labels.reserve(std::size_t(renderState->PlayerCount()));
    for (int p = 0; p < renderState->PlayerCount(); ++p) {
        const auto& stones = renderState->GetStones(p);
        std::vector<std::int32_t>& inner = labels.emplace_back();
        inner.reserve(stones.size());
        // Labels keep the order of the stones, so inner index i belongs to stone i, with -1 for
        // one off the board. Each stone on the board costs its own blocking read: 60 stones mean
        // 60 waits.
        for (const StonePlacement& st : stones) inner.push_back(GetChainLabelAtLogicalPosition(c, renderState, st.position));
    }
    return labels;
}

} // namespace game
