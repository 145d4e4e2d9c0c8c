/*
 * Fits a canvas to its screen, texture or camera, lays out its tree and draws its graphics. While
 * enabled, a canvas has a callback in two frame stages: Layout updates the scale and rectangle and
 * then rebuilds dirty layout, and Overlay draws. The drawnThisFrame flag is shared by all
 * canvases, cleared in Layout and set by the first Overlay callback, so Layout has to run before
 * Overlay in each frame.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/DeviceInput.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Depth first, an object's own graphics before its children's, and Render hands them to the
// batcher in this order. An inactive object cuts off its whole subtree. The root flag keeps the
// starting canvas from ending its own walk.
void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out, bool root) {
    if (!o.ActiveInHierarchy()) return;
    // A canvas below this one draws itself.
    if (!root && o.GetComponent<Canvas>()) return;
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back(g);
    for (const SceneObject* child : o.Children()) CollectGraphics(*child, out, false);
}

} // namespace

void Canvas::OnCreate() {
    // Rect() dereferences this component without a check, so it has to exist first.
    if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
    UpdateCanvas();
}

void Canvas::OnEnable() {
    Ref<Canvas> self(this);
    layoutHandle = World().Stage(FrameStage::Layout).Add([self] {
        drawnThisFrame = false;
        if (self) self->RunLayout();
    });
    // The first canvas to reach the Overlay stage draws them all, so sorting order holds.
    overlayHandle = World().Stage(FrameStage::Overlay).Add([self] {
        if (!self || drawnThisFrame) return;
        drawnThisFrame = true;
        for (Canvas* c : DrawOrder(self->World())) c->Render();
    });
}

void Canvas::OnDisable() {
    World().Stage(FrameStage::Layout).Remove(layoutHandle);
    World().Stage(FrameStage::Overlay).Remove(overlayHandle);
}

RectTransform& Canvas::Rect() const { return *Owner().GetComponent<RectTransform>(); }

Vec2 Canvas::ScreenSize() const {
    // The first source that is set wins: override, target texture, camera viewport, then the
    // window.
    if (screenSizeOverride) return *screenSizeOverride;
    if (targetTexture) return {float(targetTexture->Width()), float(targetTexture->Height())};
    if (camera) return {float(camera->viewport.width), float(camera->viewport.height)};
    return DeviceInput::Current().ScreenSize();
}

void Canvas::UpdateCanvas() {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 screen = ScreenSize();
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        scaleFactor = constantScaleFactor;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // Matching in log space keeps the factor the same whichever way the window is resized.
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        // A match of 0 follows the width and 1 the height. For a 1920x1080 reference on a
        // 3840x1080 screen the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
        scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    }
    // Written as a negation so that NaN is caught along with zero and negatives; the factor is a
    // divisor below.
    if (!(scaleFactor > 0.0f)) scaleFactor = 1.0f;

    Transform& t = Owner().transform;
    if (camera) {
        // The plane fills the camera's view at planeDistance: world units per pixel from the
        // projection's vertical extent (perspective or orthographic).
        const glm::mat4 cameraToWorld = glm::inverse(camera->view);
        // A perspective matrix has 0 in this element, an orthographic one 1.
        const bool orthographic = camera->projection[3][3] == 1.0f;
        const float d = camera->planeDistance;
        // Only a perspective view grows with distance. With projection[1][1] = 1 and a distance of
        // 10, half the height is 10 units, so a screen 1000 pixels high gets 0.02 units per pixel.
        const float halfHeight = (orthographic ? 1.0f : d) / camera->projection[1][1];
        const float unitsPerPixel = screen.y > 0 ? 2.0f * halfHeight / screen.y : 1.0f;
        // The camera looks down its negative z axis, hence -d.
        const glm::vec4 centre = cameraToWorld * glm::vec4(0, 0, -d, 1);
        const glm::quat q = glm::quat_cast(glm::mat3(cameraToWorld));
        t.SetLocalPosition({centre.x, centre.y, centre.z});
        t.SetLocalRotation(Quat(q.x, q.y, q.z, q.w));
        const float s = scaleFactor * unitsPerPixel;
        t.SetLocalScale({s, s, s});
    } else {
        t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        t.SetLocalRotation(Quat::Identity());
        t.SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    }
    // The size is in canvas units, so the scale set above brings it back to the full screen: 1920
    // pixels at factor 2 are 960 units.
    rect->Place({0.5f, 0.5f}, {0, 0}, {screen.x / scaleFactor, screen.y / scaleFactor});
}

void Canvas::RunLayout() {
    // Size and scale are saved before UpdateCanvas overwrites them. Only a real change marks the
    // whole tree; otherwise just the parts already dirty are rebuilt.
    const Vec2 oldSize = Rect().SizeDelta();
    const float oldScale = scaleFactor;
    UpdateCanvas();
    if (Rect().SizeDelta() != oldSize || scaleFactor != oldScale) LayoutRebuilder::MarkTreeForRebuild(Rect());
    LayoutRebuilder::RebuildDirty(Rect());
}

std::vector<Canvas*> Canvas::DrawOrder(engine::World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindComponents<Canvas>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order FindComponents gave them.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(Owner(), out, true);
    return out;
}

void Canvas::Render() {
    const Vec2 screen = ScreenSize();
    RenderPass pass;
    pass.target = targetTexture;
    pass.clearColor = clearColor.has_value();
    if (clearColor) pass.clearColorValue = *clearColor;
    // Depth is cleared only together with colour; without a clear colour the canvas draws over
    // what the target already holds.
    pass.clearDepth = clearColor.has_value();
    if (camera) {
        pass.view = camera->view;
        pass.projection = camera->projection;
        pass.viewport = camera->viewport;
    } else {
        // One unit per pixel with the origin at the bottom left, matching the position
        // UpdateCanvas gives a canvas without a camera.
        pass.projection = ViewMath::Orthographic(0.0f, screen.x, 0.0f, screen.y, -1000.0f, 1000.0f);
        pass.viewport = Viewport{0, 0, int(screen.x), int(screen.y)};
    }
    batcher.Begin();
    for (Graphic* g : Graphics()) batcher.Add(*g, scaleFactor);
    batcher.Submit(pass);
    GraphicsDevice::Current().Render(pass);
}

} // namespace engine
