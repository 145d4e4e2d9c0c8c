#pragma once
// One row of the 128-cell analysis grid as 128 bits (bit x is column x), and the run operations the
// chain labelling uses on such rows.

#include <array>
#include <bit>
#include <cstdint>

namespace game::rows {

__extension__ typedef unsigned __int128 RowBits;

inline RowBits FromWords(const std::uint64_t* words) { return RowBits(words[0]) | (RowBits(words[1]) << 64); }

// LowBits[n]: bits 0..n-1 set. A table, because variable shifts of 128 bits take several steps.
inline const std::array<RowBits, 129> LowBits = [] {
    std::array<RowBits, 129> table{};
    for (int n = 1; n <= 128; ++n) table[std::size_t(n)] = (table[std::size_t(n) - 1] << 1) | 1;
    return table;
}();

// Bits from..to inclusive (0 <= from <= to <= 127).
inline RowBits Range(int from, int to) { return LowBits[std::size_t(to) + 1] & ~LowBits[std::size_t(from)]; }

// The lowest set bit of a row that is not empty.
inline int LowestBit(RowBits bits) {
    const auto low = std::uint64_t(bits);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(std::uint64_t(bits >> 64));
}

// The highest set bit of a row that is not empty.
inline int HighestBit(RowBits bits) {
    const auto high = std::uint64_t(bits >> 64);
    return high ? 127 - std::countl_zero(high) : 63 - std::countl_zero(std::uint64_t(bits));
}

// Set bits of a word, without the library call that std::popcount becomes on the x86-64 baseline.
inline int CountWord(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
}

inline int Count(RowBits bits) { return CountWord(std::uint64_t(bits)) + CountWord(std::uint64_t(bits >> 64)); }

// The run of set bits of `mask` that holds bit `b` (which is set).
inline RowBits RunAround(RowBits mask, int b) {
    const RowBits above = ~mask & ~LowBits[std::size_t(b)]; // clear cells from b up
    const RowBits below = ~mask & LowBits[std::size_t(b)];  // clear cells below b
    const int last = above ? LowestBit(above) - 1 : 127;
    const int first = below ? HighestBit(below) + 1 : 0;
    return Range(first, last);
}

// The runs of `mask` that hold a bit of `seeds` (seeds within mask).
inline RowBits RunsHolding(RowBits mask, RowBits seeds) {
    RowBits runs = 0;
    while (seeds) {
        const RowBits run = RunAround(mask, LowestBit(seeds));
        runs |= run;
        seeds &= ~run;
    }
    return runs;
}

// Calls visit(first, length) for each run of set bits, from the lowest: the k-th start of a run
// pairs with the k-th end.
template <typename Visit>
inline void ForEachRun(RowBits bits, Visit&& visit) {
    RowBits starts = bits & ~(bits << 1);
    RowBits ends = bits & ~(bits >> 1);
    while (starts) {
        const int first = LowestBit(starts);
        visit(first, LowestBit(ends) - first + 1);
        starts &= starts - 1;
        ends &= ends - 1;
    }
}

} // namespace game::rows
