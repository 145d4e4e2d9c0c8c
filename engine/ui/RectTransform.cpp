/*
 * Works out a rectangle from its parent's. Size is computed on demand by Rect, which recurses up
 * the parents; position is written into the object's transform by Refresh, which the anchor,
 * pivot, size and position setters call and which carries on down to the children. The screen
 * conversions go through that transform, by way of the canvas camera if there is one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Quat.h"
#include "engine/render/ViewMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

RectTransform& RectTransform::CreateObject(engine::World& world, std::string name, SceneObject* parent) {
    SceneObject& o = world.CreateObject(std::move(name), parent);
    return o.AddComponent<RectTransform>();
}

RectTransform& RectTransform::CreateObject(std::string name, RectTransform& parent) {
    return CreateObject(parent.World(), std::move(name), &parent.Owner());
}

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin = v; Refresh(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax = v; Refresh(); }
// Sets both before the single Refresh, so no layout with one old and one new anchor is ever
// written.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Refresh();
}
void RectTransform::SetPivot(Vec2 v) { pivot = v; Refresh(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta = v; Refresh(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition = v; Refresh(); }

float RectTransform::RotationZ() const { return Owner().transform.LocalRotation().EulerAngles().z; }
// Replaces the whole local rotation, including any tilt about x or y. No Refresh is needed, since
// sizes and the children's local positions do not depend on it.
void RectTransform::SetRotationZ(float degrees) { Owner().transform.SetLocalRotation(Quat::AngleAxis(degrees, {0, 0, 1})); }

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotValue) {
    anchorMin = anchorMax = anchor;
    pivot = pivotValue;
    sizeDelta = size;
    anchoredPosition = position;
    Refresh();
}

// The arguments are insets from the parent's edges. Stretch(10, 20, 30, 40) in a 200 x 100 parent
// gives sizeDelta (-40, -60), so a size of 160 x 40, and shifts the centre by (-10, -10).
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    Refresh();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// The origin is the pivot, so x and y are the offset to the lower left corner. In a parent 200
// wide, anchors 0.25 to 0.75 with sizeDelta 20 give 100 + 20 = 120, and pivot 0.5 puts x at -60.
// Without a parent rectangle, sizeDelta is the size.
UiRect RectTransform::Rect() const {
    Vec2 size = sizeDelta;
    if (const RectTransform* parent = ParentRect()) {
        const UiRect p = parent->Rect();
        size.x += p.width * (anchorMax.x - anchorMin.x);
        size.y += p.height * (anchorMax.y - anchorMin.y);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

engine::Canvas* RectTransform::Canvas() const { return Owner().GetComponentInParent<engine::Canvas>(); }

void RectTransform::Refresh() {
    // Without a parent rectangle the transform's position is left as it is, and anchoredPosition
    // has no effect on it.
    if (const RectTransform* parent = ParentRect()) {
        const UiRect p = parent->Rect();
        // The point between the anchors at the pivot's fraction, in the parent's local space. When
        // the anchors coincide the pivot drops out.
        const Vec2 reference{p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                             p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
        const Vec3 old = Owner().transform.LocalPosition();
        Owner().transform.SetLocalPosition({reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, old.z});
    }
    // The children's reference points depend on this size. A child without a RectTransform ends
    // the descent, as rectangles below it have no ParentRect.
    for (SceneObject* child : Owner().Children())
        if (auto* r = child->GetComponent<RectTransform>()) r->Refresh();
}

// Writes local only when it returns true.
bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
    const engine::Canvas* canvas = Canvas();
    const Mat4 toLocal = Owner().transform.WorldToLocalMatrix();
    if (canvas && canvas->Camera()) {
        const CanvasCamera& cam = *canvas->Camera();
        const Ray ray = ViewMath::ScreenPointToRay(screenPoint, cam.viewport, cam.view, cam.projection);
        const Vec3 o = toLocal.MultiplyPoint(ray.origin);
        const Vec3 d = toLocal.MultiplyVector(ray.direction);
        // The ray runs along the rectangle's plane, so there is no single crossing point and the
        // division below would blow up.
        if (std::fabs(d.z) < 1e-12f) return false;
        // Solves o.z + t * d.z = 0 for the local plane z = 0: o.z = 10 and d.z = -2 give t = 5.
        const float t = -o.z / d.z;
        local = {o.x + d.x * t, o.y + d.y * t};
        return true;
    }
    // Without a camera, one world unit is one screen pixel.
    const Vec3 p = toLocal.MultiplyPoint({screenPoint.x, screenPoint.y, 0.0f});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

Vec2 RectTransform::LocalPointToScreenPoint(Vec2 local) const {
    const Vec3 world = Owner().transform.TransformPoint({local.x, local.y, 0.0f});
    const engine::Canvas* canvas = Canvas();
    if (canvas && canvas->Camera()) {
        const CanvasCamera& cam = *canvas->Camera();
        const Vec3 s = ViewMath::WorldToScreenPoint(world, cam.viewport, cam.view, cam.projection);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

} // namespace engine
