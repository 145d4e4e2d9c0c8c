#pragma once
// The analysis written the straightforward way, straight from the rules: one exponential per
// column and row of every stamp added into the interleaved channels, a per-cell territory and
// area loop, and a breadth-first flood per chain. The tests compare CpuBoard with it bit for bit;
// the board benchmark times it beside CpuBoard.

#include "board/BoardState.h"
#include "board/ChainStat.h"
#include "engine/core/Rgba.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

// The influence field as the rules state it, one exponential per column and row of each stamp,
// accumulated straight into the interleaved channels.
inline std::vector<float> ReferenceDistribution(const BoardState& state) {
    std::vector<float> channels(65536, 0.0f);
    const float span = state.Size() - 1.0f;
    float px[128];
    for (int i = 0; i < 128; ++i) px[i] = ((float(i) + 0.5f) * 0.0078125f) * span;
    const float k = 0.5f / std::max(state.StoneVariance(), 0.0001f);
    auto stamp = [&](int player, float cx, float cy, float s, float radius, float cutoff) {
        const float fx0 = std::floor(((cx - radius) / span) * 128.0f), fx1 = std::ceil(((cx + radius) / span) * 128.0f);
        const float fy0 = std::floor(((cy - radius) / span) * 128.0f), fy1 = std::ceil(((cy + radius) / span) * 128.0f);
        const int x0 = int(std::max(0.0f, fx0)), x1 = int(std::min(127.0f, fx1));
        const int y0 = int(std::max(0.0f, fy0)), y1 = int(std::min(127.0f, fy1));
        if (x1 < x0 || y1 < y0) return;
        float wx[128];
        for (int i = x0; i <= x1; ++i) wx[i] = std::exp(-((px[i] - cx) * (px[i] - cx) * k));
        for (int j = y0; j <= y1; ++j) {
            const float wy = std::exp(-((px[j] - cy) * (px[j] - cy) * k)) * s;
            for (int i = x0; i <= x1; ++i) {
                const float v = wy * wx[i];
                if (v >= cutoff) channels[std::size_t(4 * (i + 128 * j) + player)] += v;
            }
        }
    };
    for (int p = 0; p < state.PlayerCount(); ++p) {
        for (const StonePlacement& st : state.GetStones(p)) {
            const float s = st.strength;
            if (s <= 0.0f) continue;
            const float cutoff = std::min(0.25f * s, 1e-6f);
            const float radius = std::sqrt(std::max(0.0f, -std::log(cutoff / s) / k));
            const float x = st.position.x, y = st.position.y;
            const float mx = 2.0f * span - x, my = 2.0f * span - y;
            const float images[9][2] = {{x, y}, {-x, y}, {mx, y}, {x, -y}, {x, my}, {-x, -y}, {-x, my}, {mx, -y}, {mx, my}};
            for (const auto& im : images) stamp(p, im[0], im[1], s, radius, cutoff);
        }
    }
    return channels;
}

// Chains by breadth-first flood from every unlabelled owned cell in index order, with the side
// neighbours visited as x + 1, x - 1, y + 1, y - 1: the plain formulation of the labelling.
struct ReferenceChains {
    std::vector<std::int32_t> labels;
    std::vector<ChainStat> chains;
};

inline ReferenceChains FloodChains(const std::vector<std::int32_t>& owners) {
    ReferenceChains out{std::vector<std::int32_t>(16384, -1), {}};
    std::vector<int> queue(16384);
    for (int r = 0; r < 16384; ++r) {
        const int owner = owners[std::size_t(r)];
        if (owner < 0 || out.labels[std::size_t(r)] >= 0) continue;
        int tail = 1, liberty = 0;
        queue[0] = r;
        out.labels[std::size_t(r)] = r;
        for (int head = 0; head < tail; ++head) {
            const int x = queue[std::size_t(head)] % 128, y = queue[std::size_t(head)] / 128;
            const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || nx[k] > 127 || ny[k] < 0 || ny[k] > 127) continue;
                const int n = nx[k] + 128 * ny[k];
                if (owners[std::size_t(n)] < 0) {
                    liberty = 1;
                } else if (owners[std::size_t(n)] == owner && out.labels[std::size_t(n)] < 0) {
                    out.labels[std::size_t(n)] = r;
                    queue[std::size_t(tail++)] = n;
                }
            }
        }
        out.chains.push_back({r, owner, tail, liberty});
    }
    return out;
}

// Everything one analysis gives, the straightforward way.
struct ReferenceResults {
    std::vector<float> channels;
    std::vector<std::int32_t> owners;
    std::vector<engine::Rgba8> territory;
    std::array<std::int32_t, 4> counts{};
    ReferenceChains chains;
    std::vector<engine::Rgba8> distributionBytes; // the 8-bit distribution map
};

inline ReferenceResults ReferenceAnalysis(const BoardState& state, std::span<const engine::Rgba> colours) {
    ReferenceResults r;
    r.channels = ReferenceDistribution(state);
    r.owners.assign(16384, -1);
    r.territory.assign(16384, engine::Rgba8{0, 0, 0, 0});
    r.distributionBytes.resize(16384);
    for (int cell = 0; cell < 16384; ++cell) {
        const float* c = &r.channels[std::size_t(4 * cell)];
        int dominant = 0;
        for (int p = 1; p < 4; ++p)
            if (c[p] > c[dominant]) dominant = p;
        const float sum = ((c[0] + c[1]) + c[2]) + c[3];
        if (sum >= state.Threshold() && dominant < state.PlayerCount()) {
            r.owners[std::size_t(cell)] = dominant;
            const engine::Rgba colour = std::size_t(dominant) < colours.size() ? colours[std::size_t(dominant)]
                                                                               : engine::Rgba{1, 0, 1, 1};
            r.territory[std::size_t(cell)] = {engine::ToUnorm8(colour.r), engine::ToUnorm8(colour.g),
                                              engine::ToUnorm8(colour.b), 255};
        }
        if (sum > 1e-6f && dominant < state.PlayerCount()) ++r.counts[std::size_t(dominant)];
        r.distributionBytes[std::size_t(cell)] = {engine::ToUnorm8(c[0]), engine::ToUnorm8(c[1]),
                                                  engine::ToUnorm8(c[2]), engine::ToUnorm8(c[3])};
    }
    r.chains = FloodChains(r.owners);
    return r;
}

} // namespace game
