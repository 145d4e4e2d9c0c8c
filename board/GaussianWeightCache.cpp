#include "board/GaussianWeightCache.h"

#include <bit>
#include <cmath>

namespace game {
namespace {

inline float Weight(float coordinate, float centre, float k) {
    const float d = coordinate - centre;
    return std::exp(-(d * d * k));
}

} // namespace

void GaussianWeightCache::Allocate() {
    if (entries.empty()) entries.resize(Entries);
    if (nextVictim.empty()) nextVictim.resize(Sets);
    Clear();
}

void GaussianWeightCache::Release() {
    entries = {};
    nextVictim = {};
}

void GaussianWeightCache::Clear() {
    for (Entry& e : entries) {
        e.lo = 1;
        e.hi = 0;
    }
}

const float* GaussianWeightCache::Get(float centre, float k, float span, const float* coordinates, int lo, int hi) {
    const std::uint32_t cb = std::bit_cast<std::uint32_t>(centre);
    const std::uint32_t kb = std::bit_cast<std::uint32_t>(k);
    const std::uint32_t sb = std::bit_cast<std::uint32_t>(span);
    // Whole-number centres have all-zero low bits, so mix every bit into the set index.
    std::uint32_t h = cb ^ (kb * 0x9E3779B1u) ^ (sb * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    const std::size_t set = h % Sets;
    Entry* ways = &entries[set * Ways];
    Entry* found = nullptr;
    for (int w = 0; w < Ways && !found; ++w)
        if (ways[w].centreBits == cb && ways[w].kBits == kb && ways[w].spanBits == sb && ways[w].lo <= ways[w].hi)
            found = &ways[w];

    if (!found) {
        Entry& e = ways[nextVictim[set]];
        nextVictim[set] = std::uint8_t((nextVictim[set] + 1) % Ways);
        e.centreBits = cb;
        e.kBits = kb;
        e.spanBits = sb;
        for (int i = lo; i <= hi; ++i) e.weights[i] = Weight(coordinates[i], centre, k);
        e.lo = lo;
        e.hi = hi;
        return e.weights.data();
    }
    // Extend the computed range to cover lo..hi.
    Entry& e = *found;
    for (int i = lo; i < e.lo; ++i) e.weights[i] = Weight(coordinates[i], centre, k);
    for (int i = e.hi + 1; i <= hi; ++i) e.weights[i] = Weight(coordinates[i], centre, k);
    if (lo < e.lo) e.lo = lo;
    if (hi > e.hi) e.hi = hi;
    return e.weights.data();
}

} // namespace game
