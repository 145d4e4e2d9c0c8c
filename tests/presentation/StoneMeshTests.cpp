/*
 * Checks the generated stone mesh: its size, its resting on z = 0, its outward faces and unit
 * normals, and the refusal of shapes it can't build.
 */
#include "engine/core/Errors.h"
#include "presentation/StoneMesh.h"

#include <gtest/gtest.h>

using namespace engine;
using game::MakeStone;
using game::StoneShape;

namespace {

// Every triangle faces away from `inside` (counter-clockwise seen from outside).
void ExpectOutwardWinding(const Mesh& m, Vec3 inside) {
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        // For a = (0, 0, 1), b = (1, 0, 1), c = (0, 1, 1) the cross product is (0, 0, 1), pointing
        // away from an inside point at the origin. A triangle without area gives 0 and fails too.
        const Vec3 n = Vec3::Cross(b - a, c - a);
        const Vec3 centre = (a + b + c) / 3.0f;
        ASSERT_GT(Vec3::Dot(n, centre - inside), 0.0f) << "triangle " << t / 3 << " of " << m.Name();
    }
}

} // namespace

TEST(StoneMesh, HasUnitDiameterAndRestsOnTheGround) {
    Mesh stone = MakeStone();
    EXPECT_FLOAT_EQ(stone.BoundsMin().z, 0.0f);
    EXPECT_FLOAT_EQ(stone.BoundsMax().z, StoneShape{}.height);
    EXPECT_FLOAT_EQ(stone.BoundsMax().x, 0.5f);
    EXPECT_FLOAT_EQ(stone.BoundsMin().x, -0.5f);
    EXPECT_NEAR(stone.BoundsMax().y, 0.5f, 1e-6f);
    EXPECT_NEAR(stone.BoundsMin().y, -0.5f, 1e-6f);
    // The point halfway up the axis lies inside the stone.
    ExpectOutwardWinding(stone, {0, 0, StoneShape{}.height / 2});
    for (const Vec3& n : stone.Normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NO_THROW(stone.Validate());
}

TEST(StoneMesh, BadShapesAreRejected) {
    // Each shape changes one field of the defaults, so the throw can be put down to that field.
    StoneShape flat;
    flat.height = 0.0f;
    EXPECT_THROW(MakeStone(flat), ArgumentOutOfRangeError);
    StoneShape spiky;
    spiky.roundness = 2.5f;
    EXPECT_THROW(MakeStone(spiky), ArgumentOutOfRangeError);
}
