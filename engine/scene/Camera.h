#pragma once
// A perspective camera on a scene object: it looks along the object's forward axis (+Z of its
// rotation) with the object's up axis (+Y) as up, and draws the scene in FrameStage::Render.
//
// Each frame an enabled camera clears its target (the device's back buffer, or a render
// texture) and draws every visible MeshRenderer (MeshRenderer.h) whose object's layer is in its
// culling mask, sorted as RenderPass sorts (opaque first, then transparent farthest first;
// renderers of one queue by SortingOrder, then creation order). Cameras draw in the order they
// were enabled. The light of the pass (one directional light and ambient) is the camera's.
//
// Screen points are pixels from the bottom-left corner of the target (the convention of
// DeviceInput and ViewMath); a screen point's z is the distance in front of the camera.

#include "engine/core/Ray.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/core/Event.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

namespace engine {

class RenderPass;
class RenderTexture;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int All = -1; // every bit: a mask that takes every layer
} // namespace Layers

enum class CameraClear { Color, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 40.0f; // vertical, in degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
    CameraClear clear = CameraClear::Color;
    Rgba clearColor{0.16f, 0.17f, 0.19f, 1.0f};
    int cullingMask = Layers::All;
    // Null: the device's back buffer.
    RenderTexture* target = nullptr;
    Vec3 lightDirection = Vec3(-0.35f, -0.45f, 0.82f).Normalized(); // world, towards the light
    Rgba lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    Rgba ambientColor{0.34f, 0.35f, 0.38f, 1.0f};

    // The first enabled camera on an active object of the current world, or null.
    static Camera* Main();

    // The pixel rectangle drawn into: the whole target.
    Viewport PixelRect() const;
    float Aspect() const { return PixelRect().Aspect(); }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // The ray from the camera through a screen point (its z is ignored), starting on the near plane.
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    // A world point's screen position (x, y in pixels, z the distance in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

    // Fills a pass with this camera's target, clear, matrices, light and draws (no device work).
    void BuildPass(RenderPass& pass) const;
    // Draws the scene now (FrameStage::Render calls it every frame).
    void Render() const;

    // Points the camera at a world position.
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 0, 1));

    std::string ClassName() const override { return "Camera"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventHandle renderHandle = 0;
};

} // namespace engine
