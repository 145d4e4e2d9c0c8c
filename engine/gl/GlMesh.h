#pragma once
// A mesh's storage on the GL device: a vertex array over one vertex buffer (one block per
// attribute: positions, normals, texture coordinates, colours, at slots 0 to 3) and an index buffer.

#include "engine/render/GraphicsDevice.h"

namespace engine {

class GlMesh final : public DeviceMesh {
public:
    GlMesh();
    ~GlMesh() override;

    void Upload(const Mesh& mesh) override;
    // Draws the triangles; an attribute the mesh lacks reads a constant (normal +Z, UV 0, white).
    void Draw() const;

private:
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int count = 0;
    bool indexed = false;
    bool hasNormals = false;
    bool hasTexCoords = false;
    bool hasColors = false;
};

} // namespace engine
