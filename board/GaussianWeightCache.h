#pragma once
// Memo of one-axis Gaussian weights exp(-(coordinate[i] - centre)^2 * k) for the 128 sample
// coordinates of the analysis grid.
//
// Stones on intersections share few distinct centre coordinates (and their mirror images share
// them too), so most stamps find their weights here instead of calling exp. An entry is keyed by
// the exact bits of centre, k and the sample coordinates' span, and holds the columns computed so
// far; a hit returns the very values the exponential would give, so results do not change.

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class GaussianWeightCache {
public:
    static constexpr int Columns = 128;
    static constexpr int Ways = 4;    // entries a centre may occupy
    static constexpr int Sets = 64;
    static constexpr int Entries = Ways * Sets;

    // Allocates the table (the only allocation); Clear drops every entry.
    void Allocate();
    void Release();
    void Clear();
    bool IsAllocated() const { return !entries.empty(); }

    // Weights for columns lo..hi (other columns of the returned array may hold anything).
    // `coordinates` are the 128 sample positions that `span` produced.
    const float* Get(float centre, float k, float span, const float* coordinates, int lo, int hi);

private:
    struct Entry {
        std::uint32_t centreBits = 0;
        std::uint32_t kBits = 0;
        std::uint32_t spanBits = 0;
        int lo = 1; // lo > hi: nothing computed yet
        int hi = 0;
        // Four spare entries, so that readers may load four at a time up to column 127.
        alignas(16) std::array<float, Columns + 4> weights{};
    };

    std::vector<Entry> entries;
    std::vector<std::uint8_t> nextVictim; // per set, round-robin replacement
};

} // namespace game
