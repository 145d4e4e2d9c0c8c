/*
 * Turns a camera's settings and its object's transform into a render pass and submits it to the
 * current graphics device. While the component is enabled, Render sits in the world's Render
 * stage; it has BuildPass fill in the matrices, light and visible meshes, then hands over the
 * pass. The screen conversions use the same matrices, worked out anew on each call, so they follow
 * the transform without any cached state.
 */
#include "engine/scene/Camera.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewMath.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine {

// Among several active cameras, the first one FindComponents lists wins.
Camera* Camera::Main() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (Camera* c : world->FindComponents<Camera>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Viewport Camera::PixelRect() const {
    if (target) return {0, 0, target->Width(), target->Height()};
    // Asked for on each call, so a resized back buffer changes the aspect and screen conversions
    // at once.
    const PixelSize s = GraphicsDevice::Current().BackbufferSize();
    return {0, 0, s.width, s.height};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = Owner().transform;
    const Vec3 eye = t.Position();
    // LookAt wants a point and not a direction, hence the eye position plus the forward vector.
    return ViewMath::LookAt(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const { return ViewMath::Perspective(fieldOfView, Aspect(), nearClip, farClip); }

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    return ViewMath::ScreenPointToRay({screenPoint.x, screenPoint.y}, PixelRect(), ViewMatrix(), ProjectionMatrix());
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return ViewMath::WorldToScreenPoint(worldPoint, PixelRect(), ViewMatrix(), ProjectionMatrix());
}

void Camera::BuildPass(RenderPass& pass) const {
    pass.target = target;
    pass.viewport.reset();
    pass.clearColor = clear == CameraClear::Color;
    // Depth is cleared for every setting but Nothing, so a camera can draw over an earlier one's
    // colours without being hidden by its depth.
    pass.clearDepth = clear != CameraClear::Nothing;
    pass.clearColorValue = clearColor;
    pass.view = ViewMatrix();
    pass.projection = ProjectionMatrix();
    pass.lightDirection = lightDirection.Normalized();
    pass.lightColor = lightColor;
    pass.ambientColor = ambientColor;
    pass.ClearDraws();

    std::vector<const MeshRenderer*> renderers;
    for (const MeshRenderer* r : Owner().World().FindComponents<MeshRenderer>()) {
        if (!r->IsVisible()) continue;
        const int layer = r->Owner().Layer();
        // Bit n of the mask stands for layer n: a mask of 5 (binary 101) lets layers 0 and 2
        // through and skips layer 1. The shift needs a layer from 0 to 31.
        if ((static_cast<unsigned>(cullingMask) & (1u << unsigned(layer))) == 0) continue;
        renderers.push_back(r);
    }
    // Lower sorting orders are drawn first. The stable sort leaves equal ones in the order they
    // were found, so their draw order does not depend on the sort.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const MeshRenderer* a, const MeshRenderer* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (const MeshRenderer* r : renderers) {
        const Mat4 model = r->Owner().transform.LocalToWorldMatrix();
        // Both pointers are dereferenced here, so a renderer that passes IsVisible must have a
        // mesh and a material.
        pass.Draw(*r->DrawnMesh(), *r->SharedMaterial(), glm::make_mat4(model.m.data()));
    }
}

void Camera::Render() const {
    // A render texture without storage cannot be drawn into, so this camera skips the frame until
    // it is created.
    if (target && !target->IsCreated()) return;
    RenderPass pass;
    BuildPass(pass);
    GraphicsDevice::Current().Render(pass);
}

void Camera::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Transform& t = Owner().transform;
    t.SetRotation(Quat::LookRotation(worldTarget - t.Position(), worldUp));
}

void Camera::OnEnable() {
    // The callback captures this camera by pointer, so OnDisable has to remove it before the
    // camera is destroyed.
    renderHandle = World().Stage(FrameStage::Render).Add([this] { Render(); });
}

void Camera::OnDisable() {
    World().Stage(FrameStage::Render).Remove(renderHandle);
    renderHandle = 0;
}

} // namespace engine
