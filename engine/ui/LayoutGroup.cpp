/*
 * Does the work that layout groups share: the size pass gathers the participating children,
 * helpers store totals and place a child, and a once-a-frame comparison turns changes into rebuild
 * requests.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Ignored(const SceneObject& child) {
    for (ILayoutIgnorer* ignorer : child.GetComponents<ILayoutIgnorer>()) {
        auto* c = dynamic_cast<Component*>(ignorer);
        // A disabled ignorer has no say; one that is not a Component cannot be disabled and so
        // counts.
        if ((!c || c->IsActiveAndEnabled()) && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

} // namespace

RectTransform& LayoutGroup::GetRectTransform() const {
    RectTransform* r = Owner().GetComponent<RectTransform>();
    return r ? *r : Owner().AddComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Only the horizontal calculation refills this list, so the vertical half of a rebuild works
    // on the same children.
    rectChildren.clear();
    for (SceneObject* child : Owner().Children()) {
        auto* r = child->GetComponent<RectTransform>();
        if (!r || !child->ActiveInHierarchy() || Ignored(*child)) continue;
        rectChildren.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMinValue, float totalPreferredValue, float totalFlexibleValue, int axis) {
    (axis == 0 ? totalMin.x : totalMin.y) = totalMinValue;
    (axis == 0 ? totalPreferred.x : totalPreferred.y) = totalPreferredValue;
    (axis == 0 ? totalFlexible.x : totalFlexible.y) = totalFlexibleValue;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // With both anchors at one point the parent's size adds nothing, so SizeDelta below is the
    // child's whole size.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    const Vec2 size = child.SizeDelta();
    const Vec2 pivot = child.Pivot();
    Vec2 p = child.AnchoredPosition();
    // The position is that of the pivot, and y grows upwards: pos 10, height 20 and pivot 0.5 give
    // y = -10 - 20 * 0.5 = -20.
    if (axis == 0)
        p.x = pos + size.x * pivot.x;
    else
        p.y = -pos - size.y * (1.0f - pivot.y);
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Marks directly, because SetDirty drops the request when the group is not active and enabled.
void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutGroup::DetectChanges() {
    const Vec2 size = GetRectTransform().Rect().Size();
    std::vector<const SceneObject*> children;
    for (const SceneObject* child : Owner().Children())
        if (child->ActiveInHierarchy()) children.push_back(child);
    // The order of children counts too, so moving a sibling is a change.
    const bool sizeChanged = size != seenSize;
    const bool childrenChanged = children != seenChildren;
    seenSize = size;
    seenChildren = std::move(children);
    if (sizeChanged) OnRectTransformDimensionsChange();
    if (childrenChanged) OnTransformChildrenChanged();
}

} // namespace engine
