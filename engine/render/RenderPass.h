#pragma once
// One pass of drawing below the scene: a target, a viewport, what to clear, the camera matrices
// and light, and a list of draws. GraphicsDevice::Render carries it out.
//
// Draw order: opaque draws (render queue below RenderQueue::TransparentQueueStart) first, by
// queue then submission order; then transparent draws by queue, farthest from the camera first
// (distance of the model matrix's origin), then submission order.
//
// Uniforms the device sets on every draw when the shader declares them:
//   mat4 _ModelMatrix, _ViewMatrix, _ProjectionMatrix, _ViewProjection (projection * view);
//   mat3 _NormalMatrix (inverse transpose of the model's upper 3x3);
//   vec3 _CameraPosition (world); vec3 _LightDirection (world, unit, pointing towards the light);
//   vec4 _LightColor, _AmbientColor; vec4 _ScreenSize (viewport width, height, 1/width, 1/height).
// The meshes and materials must live until Render returns.

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/render/Viewport.h"

#include <glm/mat4x4.hpp>

#include <optional>
#include <vector>

namespace engine {

class Material;
class Mesh;
class RenderTexture;

struct DrawCall {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    int submission = 0; // index in the order of Draw calls
};

class RenderPass {
public:
    // Null draws to the back buffer of the device (the window's, or the offscreen context's).
    RenderTexture* target = nullptr;
    // Null covers the whole target.
    std::optional<Viewport> viewport;
    bool clearColor = true;
    Rgba clearColorValue = Rgba::Black();
    bool clearDepth = true;
    float clearDepthValue = 1.0f;

    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 lightDirection = Vec3(0.3f, 0.5f, 0.8f).Normalized();
    Rgba lightColor = Rgba::White();
    Rgba ambientColor = {0.25f, 0.25f, 0.25f, 1.0f};

    // Adds a draw of the mesh with the material at the model matrix.
    void Draw(const Mesh& mesh, const Material& material, const glm::mat4& model = glm::mat4(1.0f));
    const std::vector<DrawCall>& Draws() const { return draws; }
    void ClearDraws() { draws.clear(); }

    // The draws in the order they are carried out (see the header comment).
    std::vector<const DrawCall*> SortedDraws() const;
    // The camera's world position, from the inverse of the view matrix.
    Vec3 CameraPosition() const;

private:
    std::vector<DrawCall> draws;
};

} // namespace engine
