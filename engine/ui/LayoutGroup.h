#pragma once
// The base of layout groups: components that place their child rectangles.
//
// The size pass (CalculateLayoutInputHorizontal) first collects the participating children:
// child rectangles active in the hierarchy, in sibling order, leaving out those that an enabled
// ILayoutIgnorer takes out. A derived group reports its own size with SetLayoutInputForAxis and
// places children with SetChildAlongAxis in its SetLayoutHorizontal/Vertical. Changes to the
// group's size or to its set of children mark it dirty (the canvas checks once per frame), and
// any setting of a derived group should call SetDirty.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"

#include <vector>

namespace engine {

class RectTransform;
class SceneObject;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value) { padding = value; SetDirty(); }

    // The participating children of the last size pass.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }
    RectTransform& GetRectTransform() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return totalMin.x; }
    float PreferredWidth() const override { return totalPreferred.x; }
    float FlexibleWidth() const override { return totalFlexible.x; }
    float MinHeight() const override { return totalMin.y; }
    float PreferredHeight() const override { return totalPreferred.y; }
    float FlexibleHeight() const override { return totalFlexible.y; }
    int LayoutPriority() const override { return 0; }

    // Marks the layout this group belongs to for a rebuild (when active and enabled).
    void SetDirty();

    // Called when the group's rectangle changed size, its children changed, or its canvas.
    virtual void OnRectTransformDimensionsChange() { SetDirty(); }
    virtual void OnTransformChildrenChanged() { SetDirty(); }
    virtual void OnCanvasHierarchyChanged() { SetDirty(); }
    // The canvas's per-frame check; calls the two notifications above when something changed.
    void DetectChanges();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

    // The group's own size on one axis (0 horizontal, 1 vertical).
    void SetLayoutInputForAxis(float totalMinValue, float totalPreferredValue, float totalFlexibleValue, int axis);
    // Puts both anchors of the child at the group's top-left corner and its edge `pos` units from
    // the group's left (axis 0) or top (axis 1) edge, keeping its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding;

private:
    std::vector<RectTransform*> rectChildren;
    Vec2 totalMin;
    Vec2 totalPreferred;
    Vec2 totalFlexible;
    // What DetectChanges compares against.
    Vec2 seenSize{-1.0f, -1.0f};
    std::vector<const SceneObject*> seenChildren;
};

} // namespace engine
