#pragma once
// Memo of one-axis Gaussian weights of a stamp: for a centre coordinate, exp(-(coordinate[i] -
// centre)^2 * k) over the cells first..last of the stamp's window and zero around them, and the
// same values times the stone's strength (the row factor of a stamp).
//
// Stones on intersections share few distinct centre coordinates (and their mirror images share
// them too), so most stamps find their weights here instead of calling exp. An entry is keyed by
// the exact bits of centre, k, the sample coordinates' span and the strength, which also fix the
// window; a hit returns the very values the exponential would give, so results do not change.
// The zeros around the window let vector code read whole vectors across its edges.

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class GaussianWeightCache {
public:
    static constexpr int Columns = 128;
    static constexpr int Ways = 8; // entries a centre may occupy
    static constexpr int Sets = 32;
    static constexpr int MaxPinned = 6; // lookups of one stone (three columns, three rows)
    static constexpr int Entries = Ways * Sets;

    struct Weights {
        alignas(64) std::array<float, Columns> plain{};  // exp(...) in first..last, 0 elsewhere
        alignas(64) std::array<float, Columns> scaled{}; // plain * strength in first..last, 0 elsewhere
    };

    // Allocates the table (the only allocation); Clear drops every entry.
    void Allocate();
    void Release();
    void Clear();
    bool IsAllocated() const { return !sets.empty(); }

    // Starts the lookups of one stone: what they return stays valid until the next NextStone,
    // at most MaxPinned of them.
    void NextStone() { ++stone; }
    // The weights of a stamp centred at `centre` whose window is first..last (0 <= first <= last
    // <= 127, as the key gives it). `coordinates` are the 128 sample positions that `span` produced.
    const Weights& Get(float centre, float k, float span, float strength, const float* coordinates, int first, int last);

private:
    struct Key {
        std::uint32_t centreBits = 0;
        std::uint32_t kBits = 0;
        std::uint32_t spanBits = 0;
        std::uint32_t strengthBits = 0;
        bool operator==(const Key&) const = default;
    };
    // One set's keys side by side, apart from the weights, so a lookup reads one or two lines.
    struct Set {
        std::array<Key, Ways> keys{};
        std::array<std::uint32_t, Ways> pinnedBy{}; // the stone that last used the way
        std::array<bool, Ways> filled{};
        std::array<std::int16_t, Ways> first{};     // the window the weights were written for
        std::array<std::int16_t, Ways> last{};
        std::uint8_t nextVictim = 0; // round-robin replacement
    };

    std::vector<Set> sets;
    std::vector<Weights> weights; // Ways per set
    std::uint32_t stone = 1;
};

} // namespace game
