#pragma once
// Meshes generated in code: a plane, a UV sphere and superellipsoids of revolution.
//
// All face outwards with counter-clockwise triangles and carry normals and texture coordinates.
// The plane lies in the XY plane with +Z as up; round shapes turn around the Z axis.

#include "engine/render/Mesh.h"

namespace engine {

namespace MeshShapes {
// The unit square x, y in -0.5..0.5 at z = 0, facing +Z, texture coordinates 0..1 (u along x,
// v along y), divided into xSegments by ySegments cells.
Mesh Plane(int xSegments = 1, int ySegments = 1);
// A sphere centred on the origin.
Mesh UvSphere(float radius = 0.5f, int segments = 32, int rings = 16);
// A solid of revolution around Z, centred at (0, 0, centreZ), whose profile is
// |r / radius|^(2 / roundness) + |dz / halfHeight|^(2 / roundness) = 1: roundness 1 is an ellipse,
// lower is fuller at the rim; it must lie in 0..2 (exclusive of 0). Poles are exact, so the bottom
// lies on z = centreZ - halfHeight.
Mesh Superellipsoid(float radius, float halfHeight, float centreZ, float roundness, int segments, int rings);
} // namespace MeshShapes

} // namespace engine
