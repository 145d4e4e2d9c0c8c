#pragma once
// A layout group that places its children on a circle, or an arc of one, around its top-left
// corner (the group's pivot is set there): one child may sit in the centre, single children may
// take a fixed angle of their own, and the group can turn its children.
//
// Angles are degrees. startAngle is measured counter-clockwise on screen from the right-hand
// direction (90 is straight up); in sibling order the arc children follow the arc clockwise (or
// counter-clockwise) over angleRange, evenly spaced. A child's CircleLayoutElement can make it
// the centre, give it its own angle (eulerAngle, measured clockwise on screen, as the placement
// frame's angles are) or radius, exempt it from the rotation or take it out of the layout.
//
// Placement frame: origin at the group's top-left corner, x right, y down; a child placed at
// (px, py) has its left edge px right of the group's left edge and its top edge py below its top
// edge. With a centred pivot a child's centre lands on its circle point.
//
// Size reported to the layout system: the bounding box of the placed children plus padding.

#include "engine/core/Vec2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CircleLayoutGroup : public engine::LayoutGroup {
public:
    float Radius() const { return radius; }
    void SetRadius(float v) { radius = v; SetDirty(); }
    float StartAngle() const { return startAngle; }
    void SetStartAngle(float v) { startAngle = v; SetDirty(); }
    // Clamped to [0, 360].
    float AngleRange() const { return angleRange; }
    void SetAngleRange(float v);
    bool Clockwise() const { return clockwise; }
    void SetClockwise(bool v) { clockwise = v; SetDirty(); }
    bool FirstElementAttachToStart() const { return firstElementAttachToStart; }
    void SetFirstElementAttachToStart(bool v) { firstElementAttachToStart = v; SetDirty(); }
    bool LastElementAttachToEnd() const { return lastElementAttachToEnd; }
    void SetLastElementAttachToEnd(bool v) { lastElementAttachToEnd = v; SetDirty(); }
    bool ControlChildRotation() const { return controlChildRotation; }
    void SetControlChildRotation(bool v) { controlChildRotation = v; SetDirty(); }
    float RotationOffset() const { return rotationOffset; }
    void SetRotationOffset(float v) { rotationOffset = v; SetDirty(); }
    engine::Vec2 ContentSize() const { return m_ContentSize; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetLayout(); }
    void SetLayoutVertical() override { SetLayout(); }
    // Marks the group for a new layout.
    void CalculateLayout() { SetDirty(); }

    static engine::Vec2 GetPositionOnCircle(float angle, float r);
    static engine::Vec2 GetPivotOffset(const engine::RectTransform& rect);
    static void UpdateContentBounds(engine::Vec2& min, engine::Vec2& max, const engine::RectTransform& rect);

private:
    void SetLayout();
    void Place(engine::RectTransform& child, float px, float py);
    void Rotate(engine::RectTransform& child, bool exempt, float degrees) const;

    float radius = 200.0f;
    float startAngle = 90.0f;
    float angleRange = 360.0f;
    bool firstElementAttachToStart = true;
    bool lastElementAttachToEnd = false;
    bool clockwise = true;
    bool controlChildRotation = false;
    float rotationOffset = 0.0f;
    engine::Vec2 m_ContentSize;
    bool m_CalculateContentSize = false;
    engine::Vec2 centerPosition;
};

} // namespace game
