#pragma once
// The rectangle of a UI element, relative to its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle, min and max corner), a pivot (fraction of the
// element's own rectangle), a size delta (the size beyond the anchors' span) and an anchored
// position (of the pivot, from the anchors' reference point). Units are canvas units, y up; the
// canvas maps them to pixels with its scale factor.
//
// The rectangle keeps its scene object's transform in step: every setter writes the local
// position (pivot point in the parent's space) of itself and of the rectangles below it, so
// Transform::Position() of a UI element is its pivot in world space, which for a screen-space
// canvas is the pixel position on screen. Rotation and scale are the transform's own.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class Canvas;
class SceneObject;

// A rectangle in local units, y up: (x, y) is its minimum corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    // A new active object with a RectTransform under `parent` (a root when null).
    static RectTransform& CreateObject(engine::World& world, std::string name, SceneObject* parent = nullptr);
    static RectTransform& CreateObject(std::string name, RectTransform& parent);

    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 v);
    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 v);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 v);
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    // Rotation about the screen normal, in degrees (the transform's local rotation).
    float RotationZ() const;
    void SetRotationZ(float degrees);

    // Centred anchors at `position` with `size`: the usual fixed placement.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotValue = {0.5f, 0.5f});
    // Anchors spread over the whole parent, with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own space (pivot at the origin).
    UiRect Rect() const;
    // The parent's rectangle (its own rect for a root: the canvas's sizeDelta).
    RectTransform* ParentRect() const;
    // The nearest canvas on this object or a parent, or null.
    engine::Canvas* Canvas() const;

    // Converts a screen point (pixels, y up) to this rectangle's local space, through the
    // canvas's camera when it has one. False when the point cannot be mapped.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Screen position of a local point.
    Vec2 LocalPointToScreenPoint(Vec2 local) const;

    // Writes the local position of this rectangle and of every rectangle below it.
    void Refresh();

protected:
    void OnCreate() override { Refresh(); }

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
};

} // namespace engine
