/*
 * Generates vertex grids and joins neighbouring grid points into counter-clockwise triangles.
 * Round shapes sweep a profile from the bottom pole to the top one and turn it around Z; the
 * sphere is the special case with equal radii and roundness 1. The plane uses the same grid and
 * index layout on a flat square. Arguments are checked before any vertex is made, and the finished
 * arrays are moved into the returned mesh.
 */
#include "engine/render/MeshShapes.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <numbers>

namespace engine::MeshShapes {
namespace {

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// magnitude and the sign put back: -0.25 with exponent 0.5 gives -0.5.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

} // namespace

Mesh Superellipsoid(float radial, float halfHeight, float centreZ, float e, int segments, int rings) {
    if (segments < 3 || rings < 2) throw ArgumentOutOfRangeError("A round mesh needs 3 segments and 2 rings.");
    // Written as negated comparisons so that NaN is rejected too; a plain "<= 0" test would let it
    // through.
    if (!(radial > 0.0f) || !(halfHeight > 0.0f) || !(e > 0.0f) || e > 2.0f)
        throw ArgumentOutOfRangeError("A round mesh needs a positive size and a roundness in 0..2.");
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    const float pi = std::numbers::pi_v<float>;
    for (int j = 0; j <= rings; ++j) {
        // Latitude from -90 to 90 degrees: 4 rings give -90, -45, 0, 45 and 90.
        const float theta = -0.5f * pi + pi * float(j) / float(rings);
        // Exact poles, so the bottom lies on z = centreZ - halfHeight.
        const float c = (j == 0 || j == rings) ? 0.0f : std::cos(theta);
        const float s = j == 0 ? -1.0f : j == rings ? 1.0f : std::sin(theta);
        const float r = radial * SignedPow(c, e);
        const float z = centreZ + halfHeight * SignedPow(s, e);
        // The normal follows the gradient of the profile equation, hence the exponent 2 - e and
        // the division by each half size. With e = 1 and equal sizes it points straight out from
        // the centre, as on a sphere.
        const float nr = SignedPow(c, 2.0f - e) / radial;
        const float nz = SignedPow(s, 2.0f - e) / halfHeight;
        for (int i = 0; i <= segments; ++i) {
            // The modulo gives the last column exactly the angle of the first, so the seam closes
            // without a gap. The column is still duplicated because its u is 1 where the first has
            // 0.
            const float phi = 2.0f * pi * float(i % segments) / float(segments);
            const float cp = std::cos(phi);
            const float sp = std::sin(phi);
            positions.push_back({r * cp, r * sp, z});
            normals.push_back(Vec3(nr * cp, nr * sp, nz).Normalized());
            uvs.push_back({float(i) / float(segments), float(j) / float(rings)});
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            // Corners of one cell: a and b on the lower ring, d and c above them. With 32 segments
            // a row has 33 vertices, so j = 1, i = 0 gives a = 33, b = 34, d = 66, c = 67.
            const auto a = std::uint32_t(j * row + i);
            const auto b = a + 1;
            const auto d = std::uint32_t((j + 1) * row + i);
            const auto c = d + 1;
            // In the bottom ring a and b both sit on the pole, in the top ring c and d do. Leaving
            // those triangles out gives 2 * segments * (rings - 1) in total, 960 for 32 by 16.
            if (j != 0) indices.insert(indices.end(), {a, b, c});         // the bottom ring's is degenerate
            if (j != rings - 1) indices.insert(indices.end(), {a, c, d}); // so is the top ring's
        }
    }
    Mesh mesh;
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetTexCoords(std::move(uvs));
    mesh.SetIndices(std::move(indices));
    return mesh;
}

Mesh Plane(int xSegments, int ySegments) {
    if (xSegments < 1 || ySegments < 1) throw ArgumentOutOfRangeError("A plane needs at least one cell.");
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    for (int y = 0; y <= ySegments; ++y) {
        for (int x = 0; x <= xSegments; ++x) {
            const float u = float(x) / float(xSegments);
            const float v = float(y) / float(ySegments);
            positions.push_back({u - 0.5f, v - 0.5f, 0.0f});
            normals.push_back({0.0f, 0.0f, 1.0f});
            uvs.push_back({u, v});
        }
    }
    // Cells share their corner vertices, so a row has one more vertex than cells: a 2 by 1 plane
    // has 6 vertices and 12 indices.
    const int row = xSegments + 1;
    for (int y = 0; y < ySegments; ++y) {
        for (int x = 0; x < xSegments; ++x) {
            const auto a = std::uint32_t(y * row + x);
            const auto b = a + 1;
            const auto d = std::uint32_t((y + 1) * row + x);
            const auto c = d + 1;
            // Lower left, lower right, upper right, then lower left, upper right, upper left: both
            // triangles turn counter-clockwise seen from +Z, matching the normals.
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    Mesh mesh;
    mesh.SetName("Plane");
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetTexCoords(std::move(uvs));
    mesh.SetIndices(std::move(indices));
    return mesh;
}

Mesh UvSphere(float radius, int segments, int rings) {
    // Roundness 1 leaves the sine and cosine unchanged by the power, so equal radii give a true
    // sphere. The generator leaves the mesh unnamed, so the name is set here.
    Mesh mesh = Superellipsoid(radius, radius, 0.0f, 1.0f, segments, rings);
    mesh.SetName("Sphere");
    return mesh;
}

} // namespace engine::MeshShapes
