// The placement rules on positions with awkward numbers: sizes from 1 line up, variances,
// thresholds, positions and strengths taken as raw bit patterns (NaN, infinities, denormals) or
// near the edges. Checked after every placement and removal:
// - the state the call was made on is unchanged, bit for bit;
// - an accepted stone overlaps none of the stones that remain;
// - every player's area lies between 0 and the board's area, and so does their sum;
// - every chain's liberty flag is 0 or 1, its owner a player and its cell count positive.
#include "board/AnalysisCallbacks.h"
#include "board/BoardState.h"
#include "board/BoardUtility.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace game;
using engine::Vec2;

namespace {

// Everything a state holds, as bits, so that NaN compares equal to itself.
std::vector<std::uint32_t> Snapshot(const BoardState& s) {
    auto bits = [](float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    std::vector<std::uint32_t> out{std::uint32_t(s.PlayerCount()), std::uint32_t(s.NextStoneId()), bits(s.Size()),
                                   bits(s.StoneVariance()), bits(s.Threshold())};
    for (int p = 0; p < s.PlayerCount(); ++p) {
        out.push_back(0xFFFFFFFFu); // player separator
        for (const StonePlacement& st : s.GetStones(p)) {
            out.insert(out.end(), {std::uint32_t(st.id), bits(st.position.x), bits(st.position.y), bits(st.strength)});
        }
    }
    return out;
}

float AwkwardFloat(FuzzedDataProvider& in, float span) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
        const std::uint32_t u = in.ConsumeIntegral<std::uint32_t>();
        float f = 0;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    case 1: return in.ConsumeFloatingPointInRange<float>(-1.0f, span + 1.0f);
    case 2: return std::nextafter(float(in.ConsumeIntegralInRange<int>(-1, 64)), in.ConsumeBool() ? -1e30f : 1e30f);
    default: return float(in.ConsumeIntegralInRange<int>(0, 64)) * 0.5f;
    }
}

void CheckAnalysis(BaseCaches* caches, const BoardState& s, std::span<const engine::Rgba> colours) {
    BoardUtility::RenderAnalysis(caches, &s, colours);
    const float board = s.Size() * s.Size();
    float sum = 0.0f;
    for (float area : BoardUtility::GetPlayerAreasByDominance(caches, s.Size(), s.PlayerCount())) {
        if (!(area >= 0.0f && area <= board)) std::abort();
        sum += area;
    }
    if (!(sum <= board * 1.000001f)) std::abort();
    for (const ChainStat& chain : BoardUtility::GetChainStats(caches)) {
        if (chain.hasLiberty != 0 && chain.hasLiberty != 1) std::abort();
        if (chain.owner < 0 || chain.owner >= s.PlayerCount() || chain.pixelCount < 1) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<BaseCaches> caches = [] {
        auto c = BoardUtility::CreateCaches();
        BoardUtility::Initialize(c.get());
        return c;
    }();
    static const std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches.get(), colours);

    FuzzedDataProvider in(data, size);
    const int players = in.ConsumeIntegralInRange<int>(2, 4);
    const int lines = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(1, 40) : in.ConsumeIntegralInRange<int>(1, 1 << 22);
    auto state = std::make_shared<BoardState>(players, lines);
    const float span = state->Size();
    if (in.ConsumeBool()) state->SetStoneVariance(AwkwardFloat(in, 1.0f));
    if (in.ConsumeBool()) state->SetThreshold(AwkwardFloat(in, 1.0f));
    const int stones = in.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < stones; ++i) {
        const int player = in.ConsumeIntegralInRange<int>(0, players - 1);
        const Vec2 position{AwkwardFloat(in, span), AwkwardFloat(in, span)};
        state->AddStone(player, position, in.ConsumeBool() ? 1.0f : AwkwardFloat(in, 2.0f));
    }
    CheckAnalysis(caches.get(), *state, colours);

    BoardStatePtr current = state;
    // A few calls per input: each runs the analysis up to three times.
    for (int call = 0; call < 8 && in.remaining_bytes() > 0; ++call) {
        const std::vector<std::uint32_t> before = Snapshot(*current);
        const int player = in.ConsumeIntegralInRange<int>(-1, players);
        const Vec2 position{AwkwardFloat(in, span), AwkwardFloat(in, span)};
        BoardStatePtr next;
        if (in.ConsumeIntegralInRange<int>(0, 4) == 0) {
            current->TryRemoveStoneAtLogicalPosition(position, next);
        } else {
            const float strength = in.ConsumeBool() ? 1.0f : AwkwardFloat(in, 2.0f);
            if (current->TryPlaceStone(player, position, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                       cb.getStoneChainLabels, next, strength)) {
                const StonePlacement& placed = next->GetStones(player).back();
                if (placed.id != current->NextStoneId() || next->HasStoneOverlap(placed.position, placed.id)) std::abort();
            }
        }
        if (Snapshot(*current) != before) std::abort();
        if (next) {
            CheckAnalysis(caches.get(), *next, colours);
            current = next;
        }
    }
    return 0;
}
