#include "board/GaussianWeightCache.h"

#include <bit>
#include <cmath>

namespace game {

void GaussianWeightCache::Allocate() {
    if (sets.empty()) sets.resize(Sets);
    if (weights.empty()) weights.resize(Entries);
    Clear();
}

void GaussianWeightCache::Release() {
    sets = {};
    weights = {};
}

void GaussianWeightCache::Clear() {
    for (Set& set : sets) set.filled.fill(false);
}

const GaussianWeightCache::Weights& GaussianWeightCache::Get(float centre, float k, float span, float strength,
                                                             const float* coordinates, int first, int last) {
    const Key key{std::bit_cast<std::uint32_t>(centre), std::bit_cast<std::uint32_t>(k),
                  std::bit_cast<std::uint32_t>(span), std::bit_cast<std::uint32_t>(strength)};
    // Whole-number centres have all-zero low bits, so mix every bit into the set index.
    std::uint32_t h = key.centreBits ^ (key.kBits * 0x9E3779B1u) ^ (key.spanBits * 0x85EBCA77u) ^
                      (key.strengthBits * 0x27D4EB2Fu);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    const std::size_t index = h % Sets;
    Set& set = sets[index];
    Weights* ways = &weights[index * Ways];
    for (int w = 0; w < Ways; ++w) {
        if (set.filled[std::size_t(w)] && set.keys[std::size_t(w)] == key) {
            set.pinnedBy[std::size_t(w)] = stone;
            return ways[w];
        }
    }

    // A way that no lookup of this stone returned (there are more ways than such lookups).
    int victim = set.nextVictim;
    while (set.filled[std::size_t(victim)] && set.pinnedBy[std::size_t(victim)] == stone) victim = (victim + 1) % Ways;
    set.nextVictim = std::uint8_t((victim + 1) % Ways);
    const auto v = std::size_t(victim);
    Weights& e = ways[victim];
    // Zero what the previous occupant wrote, then fill the new window.
    for (int i = set.first[v]; i <= set.last[v]; ++i) e.plain[std::size_t(i)] = e.scaled[std::size_t(i)] = 0.0f;
    for (int i = first; i <= last; ++i) {
        const float d = coordinates[i] - centre;
        const float w = std::exp(-(d * d * k));
        e.plain[std::size_t(i)] = w;
        e.scaled[std::size_t(i)] = w * strength;
    }
    set.keys[v] = key;
    set.filled[v] = true;
    set.pinnedBy[v] = stone;
    set.first[v] = std::int16_t(first);
    set.last[v] = std::int16_t(last);
    return e;
}

} // namespace game
