/*
 * Checks generated plane and sphere meshes, and the consistency rules that Mesh enforces on its
 * arrays. The shape tests build a mesh, compare its counts, bounds and normals, and pass it to a
 * shared helper that walks the indices three at a time. The Mesh test works on one object
 * throughout, breaking one array at a time, so its steps depend on the repairs made before them.
 */
#include "engine/core/Errors.h"
#include "engine/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Every triangle faces away from `inside` (counter-clockwise seen from outside).
void ExpectOutwardWinding(const Mesh& m, Vec3 inside) {
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        const Vec3 n = Vec3::Cross(b - a, c - a);
        const Vec3 centre = (a + b + c) / 3.0f;
        // The strict comparison also fails for a triangle of zero area, whose cross product is
        // zero, so a shape must not emit collapsed triangles.
        ASSERT_GT(Vec3::Dot(n, centre - inside), 0.0f) << "triangle " << t / 3 << " of " << m.Name();
    }
}

} // namespace

TEST(MeshShapes, PlaneIsTheUnitSquareFacingUp) {
    Mesh plane = MeshShapes::Plane(2, 3);
    // Two by three cells need 3 x 4 = 12 corners, and two triangles per cell give 6 indices.
    EXPECT_EQ(plane.VertexCount(), 12);
    EXPECT_EQ(plane.Indices().size(), 2u * 3u * 6u);
    EXPECT_EQ(plane.BoundsMin(), Vec3(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(plane.BoundsMax(), Vec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(plane.TexCoords().front(), Vec2(0, 0)) << "uv (0, 0) at the corner (-0.5, -0.5)";
    EXPECT_EQ(plane.TexCoords().back(), Vec2(1, 1));
    for (const Vec3& n : plane.Normals()) EXPECT_EQ(n, Vec3(0, 0, 1));
    // A flat mesh has no inside, so a point below it stands for the back.
    ExpectOutwardWinding(plane, {0, 0, -1});
    EXPECT_NO_THROW(plane.Validate());
}

TEST(MeshShapes, SphereIsCentredWithUnitNormalsPointingOut) {
    Mesh sphere = MeshShapes::UvSphere(0.5f, 12, 6);
    // One more than each subdivision count: 13 x 7 = 91.
    EXPECT_EQ(sphere.VertexCount(), 13 * 7);
    ExpectOutwardWinding(sphere, {0, 0, 0});
    for (std::size_t i = 0; i < sphere.Positions().size(); ++i) {
        const Vec3 p = sphere.Positions()[i];
        EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-5f);
        EXPECT_NEAR(Vec3::Dot(sphere.Normals()[i], p.Normalized()), 1.0f, 1e-4f);
    }
}

TEST(MeshShapes, BadParametersAreRejected) {
    EXPECT_THROW(MeshShapes::Plane(0, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(MeshShapes::UvSphere(0.5f, 2, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(MeshShapes::Superellipsoid(0.5f, 0.0f, 0.0f, 1.0f, 8, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(MeshShapes::Superellipsoid(0.5f, 0.5f, 0.0f, 2.5f, 8, 4), ArgumentOutOfRangeError);
}

TEST(Mesh, ValidateChecksArrayLengthsAndIndices) {
    Mesh m;
    m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_NO_THROW(m.Validate()) << "three vertices without indices are one triangle";
    m.SetNormals({{0, 0, 1}});
    EXPECT_THROW(m.Validate(), ArgumentError);
    // Empty normals count as absent, which leaves the indices as the only possible cause of the
    // next failure.
    m.SetNormals({});
    // Index 3 is one past the last of three vertices.
    m.SetIndices({0, 1, 3});
    EXPECT_THROW(m.Validate(), ArgumentOutOfRangeError);
    // Two indices do not make a whole triangle.
    m.SetIndices({0, 1});
    EXPECT_THROW(m.Validate(), ArgumentError);
    m.SetIndices({0, 1, 2});
    EXPECT_TRUE(m.IsDirty());
    m.Upload();
    EXPECT_FALSE(m.IsDirty());
    EXPECT_EQ(m.DrawCount(), 3);
    Mesh copy = m;
    EXPECT_TRUE(copy.IsDirty()) << "a copy gets its own storage on first use";
    EXPECT_EQ(copy.Positions(), m.Positions());
}
