#pragma once
// The per-stone record that the compute back end uploads: position and strength, 12 bytes, no id.

#include "engine/core/Vec2.h"

namespace game {

struct GpuStonePlacement {
    engine::Vec2 position;
    float strength = 0.0f;
};

static_assert(sizeof(GpuStonePlacement) == 12, "uploaded as a packed 12-byte record");

} // namespace game
