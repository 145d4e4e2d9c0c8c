#pragma once
// What a caches object last analysed: every input the analysis reads (size, variance, threshold,
// players, every stone's position and strength, the four territory colours), as exact bits.
//
// An analysis of a state equal in all of these gives the same results bit for bit, so the caches
// skip it. Stone ids and the identity of the state object play no part: a state changed in place
// or a different object with the same stones compares by content.

#include "board/BoardState.h"
#include "engine/core/Rgba.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class AnalysedStateKey {
public:
    // Reserves room for a full 19-line board, so that ordinary play never grows it.
    void Reserve();
    void Release();
    // Nothing is held: the next analysis runs whatever its state.
    void Forget() { held = false; }
    bool Holds(const BoardState& state, const std::array<engine::Rgba8, 4>& colours) const;
    // Records the state just analysed.
    void Store(const BoardState& state, const std::array<engine::Rgba8, 4>& colours);

private:
    std::vector<std::uint32_t> words; // the inputs in a fixed order
    bool held = false;
};

} // namespace game
