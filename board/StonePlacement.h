#pragma once
// One stone: an id unique within its line of board states, a continuous centre and a strength.

#include "engine/core/Vec2.h"

#include <cstdint>

namespace game {

struct StonePlacement {
    std::int32_t id = 0;
    engine::Vec2 position;  // centre in logical coordinates
    float strength = 1.0f;  // amplitude of the stone's influence field; placed stones have 1

    constexpr bool operator==(const StonePlacement&) const = default;
};

} // namespace game
