#pragma once
// A triangle mesh: vertex arrays (positions, and optionally normals, texture coordinates and
// colours, one per vertex) and a triangle index list, with storage on the current device.
//
// The arrays live on the CPU; a change marks the mesh dirty and the next draw (or Upload) sends
// them to the device. Triangles wind counter-clockwise when seen from their front. A mesh without
// indices draws its vertices as a plain triangle list.

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/GraphicsDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;
    // A copy has the same arrays and its own (not yet created) device storage.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // Resources::Load<Mesh>(path): a generated mesh, see RenderLoaders.h.
    static std::shared_ptr<Mesh> LoadResource(const std::string& path);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<Vec3>& Positions() const { return positions; }
    const std::vector<Vec3>& Normals() const { return normals; }
    const std::vector<Vec2>& TexCoords() const { return texCoords; }
    const std::vector<Rgba>& Colors() const { return colors; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    void SetPositions(std::vector<Vec3> values);
    void SetNormals(std::vector<Vec3> values);
    void SetTexCoords(std::vector<Vec2> values);
    void SetColors(std::vector<Rgba> values);
    void SetIndices(std::vector<std::uint32_t> values);

    int VertexCount() const { return int(positions.size()); }
    // Indices drawn: the index count, or the vertex count without indices.
    int DrawCount() const { return indices.empty() ? VertexCount() : int(indices.size()); }
    // Axis-aligned bounds of the positions (both zero for an empty mesh).
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;

    // Throws ArgumentError when an optional array's length differs from the vertex count, the
    // index count is not a multiple of 3, or an index is out of range.
    void Validate() const;
    // Validates, creates the device storage if needed and sends the arrays to it.
    void Upload() const;
    // The device storage, up to date (uploads first when the mesh changed).
    DeviceMesh& Storage() const;
    bool IsDirty() const { return dirty; }

private:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> texCoords;
    std::vector<Rgba> colors;
    std::vector<std::uint32_t> indices;
    // Device storage follows the arrays lazily, so drawing a const mesh may upload it.
    mutable std::unique_ptr<DeviceMesh> storage;
    mutable bool dirty = true;
};

} // namespace engine
