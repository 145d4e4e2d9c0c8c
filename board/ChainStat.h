#pragma once
// One chain of an analysis: a connected region of cells with one owner.

#include <cstdint>
#include <string>

namespace game {

struct ChainStat {
    std::int32_t rootLabel = 0;  // smallest cell index of the chain; unique within one analysis
    std::int32_t owner = 0;      // player index 0..3
    std::int32_t pixelCount = 0; // cells in the chain
    std::int32_t hasLiberty = 0; // 1 if a cell of the chain has an unowned side neighbour

    constexpr bool operator==(const ChainStat&) const = default;

    // "rootLabel: 130, owner: 1, pixelCount: 42, hasLiberty: 1"
    std::string ToString() const;
};

} // namespace game
