/*
 * Copies a Mesh into GL buffers and draws it as triangles. Upload records the layout in the vertex
 * array and notes which attributes exist; Draw relies on both, so Upload must come first for
 * anything to appear.
 */
#include "engine/gl/GlMesh.h"

#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

GlMesh::GlMesh() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

GlMesh::~GlMesh() {
    // Without a live device no GL call is made and the names are simply dropped.
    if (!DeviceAlive()) return;
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void GlMesh::Upload(const Mesh& mesh) {
    // One buffer, one block per attribute: positions, normals, texture coordinates, colours.
    const std::size_t n = mesh.Positions().size();
    const std::size_t posBytes = n * sizeof(Vec3);
    const std::size_t nrmBytes = mesh.Normals().size() * sizeof(Vec3);
    const std::size_t uvBytes = mesh.TexCoords().size() * sizeof(Vec2);
    const std::size_t colBytes = mesh.Colors().size() * sizeof(Rgba);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Null data only reserves the space; the blocks below fill it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(posBytes + nrmBytes + uvBytes + colBytes), nullptr, GL_STATIC_DRAW);
    std::size_t offset = 0;
    // `offset` advances past each block written. Four vertices with positions and UVs only put
    // positions at 0 (48 bytes) and UVs at 48 (32 bytes), 80 in all.
    auto block = [&](GLuint slot, const void* data, std::size_t bytes, GLint components) {
        if (bytes == 0) {
            // The vertex array remembers enabled slots, so one left on by an earlier upload must
            // be switched off.
            glDisableVertexAttribArray(slot);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
        offset += bytes;
    };
    block(0, mesh.Positions().data(), posBytes, 3);
    block(1, mesh.Normals().data(), nrmBytes, 3);
    block(2, mesh.TexCoords().data(), uvBytes, 2);
    block(3, mesh.Colors().data(), colBytes, 4);
    hasNormals = nrmBytes > 0;
    hasTexCoords = uvBytes > 0;
    hasColors = colBytes > 0;
    indexed = !mesh.Indices().empty();
    // This binding is stored in the vertex array, so it must happen while `vao` is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    count = mesh.DrawCount();
}

void GlMesh::Draw() const {
    // Attributes a mesh lacks read the current constant value, which is context state.
    if (!hasNormals) glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
    if (!hasTexCoords) glVertexAttrib2f(2, 0.0f, 0.0f);
    if (!hasColors) glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glBindVertexArray(vao);
    if (indexed) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    else glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

} // namespace engine
