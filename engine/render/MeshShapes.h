#pragma once
// Meshes generated in code: a plane, a UV sphere and the flattened lens of a board stone.
//
// All face outwards with counter-clockwise triangles and carry normals and texture coordinates.
// The plane and the stone use the XY plane as the ground with +Z as up, the board's convention: the
// board's surface is the unit square of its local XY plane at z = 0.

#include "engine/render/Mesh.h"

namespace engine {

struct StoneShape {
    float diameter = 1.0f;   // across the XY plane
    float height = 0.38f;    // from the ground (z = 0) to the top
    float roundness = 0.75f; // profile exponent: 1 is an ellipse, lower is fuller at the rim
    int segments = 48;       // around the axis
    int rings = 16;          // from bottom to top
};

namespace MeshShapes {
// The unit square x, y in -0.5..0.5 at z = 0, facing +Z, texture coordinates 0..1 (u along x,
// v along y), divided into xSegments by ySegments cells.
Mesh Plane(int xSegments = 1, int ySegments = 1);
// A sphere centred on the origin.
Mesh UvSphere(float radius = 0.5f, int segments = 32, int rings = 16);
// A stone resting on the ground: centred on the Z axis, bottom at z = 0.
Mesh Stone(const StoneShape& shape = {});
} // namespace MeshShapes

} // namespace engine
