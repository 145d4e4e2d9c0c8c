#pragma once
// The mesh of a board stone: a flattened lens resting on the board's ground (z = 0, +Z up),
// centred on the Z axis.

#include "engine/render/Mesh.h"

namespace game {

struct StoneShape {
    float diameter = 1.0f;   // across the XY plane
    float height = 0.38f;    // from the ground (z = 0) to the top
    float roundness = 0.75f; // profile exponent: 1 is an ellipse, lower is fuller at the rim
    int segments = 48;       // around the axis
    int rings = 16;          // from bottom to top
};

// Throws ArgumentOutOfRangeError for a non-positive size or a roundness outside 0..2.
engine::Mesh MakeStone(const StoneShape& shape = {});

} // namespace game
