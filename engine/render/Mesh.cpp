/*
 * Holds a mesh's vertex and index arrays and brings its device storage up to date on demand.
 * Setters only replace an array and mark the mesh dirty; asking for the storage then validates,
 * creates it if needed, and uploads. Because checks wait until then, the arrays may disagree in
 * length while a mesh is being built.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

// Storage and dirty are left to their default initialisers, null and true, so the copy uploads to
// storage of its own on first use.
Mesh::Mesh(const Mesh& other)
    : name(other.name), positions(other.positions), normals(other.normals), texCoords(other.texCoords),
      colors(other.colors), indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        // The copy is completed before anything is replaced, so a failed allocation leaves this
        // mesh intact. The move then also drops the old device storage, as the copy has none.
        Mesh copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Mesh::SetPositions(std::vector<Vec3> values) { positions = std::move(values); dirty = true; }
void Mesh::SetNormals(std::vector<Vec3> values) { normals = std::move(values); dirty = true; }
void Mesh::SetTexCoords(std::vector<Vec2> values) { texCoords = std::move(values); dirty = true; }
void Mesh::SetColors(std::vector<Rgba> values) { colors = std::move(values); dirty = true; }
void Mesh::SetIndices(std::vector<std::uint32_t> values) { indices = std::move(values); dirty = true; }

Vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return {};
    Vec3 m = positions[0];
    // Each axis is reduced separately, so the resulting corner need not be a vertex of the mesh.
    for (const Vec3& p : positions) m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return {};
    Vec3 m = positions[0];
    for (const Vec3& p : positions) m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    return m;
}

void Mesh::Validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) throw ArgumentError("Mesh normals must match the vertex count.");
    if (!texCoords.empty() && texCoords.size() != n)
        throw ArgumentError("Mesh texture coordinates must match the vertex count.");
    if (!colors.empty() && colors.size() != n) throw ArgumentError("Mesh colours must match the vertex count.");
    // Without indices the vertices themselves form the triangles: 4 vertices alone are refused,
    // while 4 vertices with 6 indices pass.
    if (indices.empty() ? n % 3 != 0 : indices.size() % 3 != 0)
        throw ArgumentError("Mesh triangles need a multiple of 3 indices.");
    for (std::uint32_t i : indices)
        if (i >= n) throw ArgumentOutOfRangeError("Mesh index is beyond the vertex count.");
}

void Mesh::Upload() const {
    Validate();
    if (!storage) storage = GraphicsDevice::Current().CreateMesh();
    // Storage from an earlier upload is reused, so it is checked against the current device each
    // time.
    CheckDevice(*storage, GraphicsDevice::Current(), "The mesh \"" + name + "\"");
    storage->Upload(*this);
    // Cleared last: if a step above throws, the mesh stays dirty and the next use tries again.
    dirty = false;
}

DeviceMesh& Mesh::Storage() const {
    if (dirty || !storage) Upload();
    return *storage;
}

} // namespace engine
