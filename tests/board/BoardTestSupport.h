#pragma once
// Shared fixtures of the board tests: an initialised caches object and the plain, unoptimised
// influence formula that CpuBoard must match bit for bit.

#include "board/BoardUtility.h"
#include "board/CpuBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {

// Reaches CpuBoard's private passes (friend of CpuBoard).
class CpuBoardTestAccess {
public:
    static void RunConnectedComponents(CpuBoardCaches& c) { CpuBoard::RunConnectedComponents(c); }
};

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        owned = BoardUtility::CreateCaches();
        BoardUtility::Initialize(owned.get());
        caches = static_cast<CpuBoardCaches*>(owned.get());
    }
    void TearDown() override { BoardUtility::Dispose(owned.get()); }

    void Render(const BoardState& s) { BoardUtility::RenderAnalysis(owned.get(), &s, colours); }
    void Render(const BoardState& s, std::span<const engine::Rgba> playerColours) {
        BoardUtility::RenderAnalysis(owned.get(), &s, playerColours);
    }
    int Owner(int x, int y) const { return caches->ownerBuffer[std::size_t(x + 128 * y)]; }

    std::unique_ptr<BaseCaches> owned;
    CpuBoardCaches* caches = nullptr;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
};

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

} // namespace game
