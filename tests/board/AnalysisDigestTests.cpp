// The analysis of a fixed set of positions, reduced to one 64-bit digest of every result, against
// the value recorded when the kernels were rewritten: every processor and every vector target
// must give these very bits (the ARM build runs this test under emulation).
#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace game;
using engine::Vec2;

namespace {

// FNV-1a over bytes.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const std::vector<T>& v) {
        Add(v.data(), v.size() * sizeof(T));
    }
};

// Positions from integers only, so that every platform builds the same floats.
struct Positions {
    std::uint32_t state = 12345;
    std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    // 0 .. span in steps of 1/1000.
    float Coordinate(int span) { return float(Next() % std::uint32_t(span * 1000 + 1)) / 1000.0f; }
};

std::vector<BoardState> Boards() {
    std::vector<BoardState> boards;
    boards.emplace_back(2, 19);
    BoardState full(4, 19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) full.AddStone((x + 2 * y) % 4, {float(x), float(y)}, 1);
    boards.push_back(full);
    Positions rng;
    const int sizes[] = {19, 9, 13, 19, 5};
    for (int round = 0; round < 5; ++round) {
        const int size = sizes[round], players = 2 + round % 3;
        BoardState s(players, size);
        if (round == 3) s.SetStoneVariance(0.3f);
        if (round == 4) s.SetThreshold(0.25f);
        for (int i = 0; i < 90; ++i) {
            Vec2 p{rng.Coordinate(size - 1), rng.Coordinate(size - 1)};
            if (i % 3 == 0) p = {float(int(p.x + 0.5f)), float(int(p.y + 0.5f))}; // intersections and edges
            s.AddStone(i % players, p, i % 7 == 0 ? 0.37f : 1.0f);
        }
        boards.push_back(s);
    }
    return boards;
}

} // namespace

TEST_F(AnalysisTest, ResultsOfFixedPositionsHaveTheRecordedDigest) {
    Digest d;
    for (const BoardState& s : Boards()) {
        Render(s);
        d.Add(caches->distributionChannels.data(), caches->distributionChannels.size() * sizeof(float));
        d.Add(caches->ownerBuffer);
        d.Add(*caches->activeLabelBuffer);
        d.Add(caches->areaPixelCountBuffer);
        d.Add(caches->chainStats);
        d.Add(caches->distributionMap->ReadPixels8());
        d.Add(caches->territoryMap->ReadPixels8());
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(d.value));
    EXPECT_EQ(d.value, 0x262e9d8b8a7371f0ull) << "digest " << hex;
}
