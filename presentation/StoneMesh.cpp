/*
 * Checks a stone's shape and builds its mesh from a superellipsoid scaled to half the diameter and
 * half the height.
 */
#include "presentation/StoneMesh.h"

#include "engine/core/Errors.h"
#include "engine/render/MeshShapes.h"

namespace game {

engine::Mesh MakeStone(const StoneShape& shape) {
    // Written as negated comparisons so that a NaN size or roundness, which fails every
    // comparison, is refused too.
    if (!(shape.diameter > 0.0f) || !(shape.height > 0.0f) || !(shape.roundness > 0.0f) || shape.roundness > 2.0f)
        throw engine::ArgumentOutOfRangeError("A stone needs a positive size and a roundness in 0..2.");
    engine::Mesh mesh = engine::MeshShapes::Superellipsoid(0.5f * shape.diameter, 0.5f * shape.height,
                                                           0.5f * shape.height, shape.roundness, shape.segments,
                                                           shape.rings);
    mesh.SetName("Stone");
    return mesh;
}

} // namespace game
