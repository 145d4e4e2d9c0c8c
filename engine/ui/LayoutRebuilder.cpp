/*
 * Keeps one static list of layout roots that wait for a rebuild. Marking climbs to the outermost
 * group and lists it once; RebuildDirty lets the groups report changes, takes the roots of its own
 * tree off the list and runs both axes on each.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {


// An implementation that is not a Component has no enabled state and counts as live.
template <typename I>
bool HasLive(const SceneObject& o) {
    for (I* i : o.GetComponents<I>()) {
        const auto* c = dynamic_cast<const Component*>(i);
        if (!c || c->IsActiveAndEnabled()) return true;
    }
    return false;
}

template <typename I>
void ForLive(const SceneObject& o, const std::function<void(I&)>& fn) {
    for (I* i : o.GetComponents<I>()) {
        const auto* c = dynamic_cast<const Component*>(i);
        if (!c || c->IsActiveAndEnabled()) fn(*i);
    }
}

// Children go first so that a group can add up sizes already calculated in this pass. An inactive
// object cuts off its whole branch.
void Calculate(const SceneObject& o, const std::function<void(ILayoutElement&)>& fn) {
    if (!o.ActiveInHierarchy()) return;
    for (const SceneObject* child : o.Children()) Calculate(*child, fn);
    ForLive<ILayoutElement>(o, fn);
}

// Parents go first so that a nested controller works with the size its parent has just given it.
void Control(const SceneObject& o, const std::function<void(ILayoutController&)>& fn) {
    if (!o.ActiveInHierarchy()) return;
    ForLive<ILayoutController>(o, fn);
    for (const SceneObject* child : o.Children()) Control(*child, fn);
}

void Detect(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
        if (g->IsActiveAndEnabled()) g->DetectChanges();
    for (const SceneObject* child : o.Children()) Detect(*child);
}

// Visits inactive objects as well, but SetDirty ignores groups that are not active and enabled.
void MarkTree(const SceneObject& o) {
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) g->SetDirty();
    for (const SceneObject* child : o.Children()) MarkTree(*child);
}

bool IsAtOrBelow(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

} // namespace

std::vector<Ref<RectTransform>>& LayoutRebuilder::Marked() {
    static std::vector<Ref<RectTransform>> marked;
    return marked;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    while (true) {
        RectTransform* parent = root->ParentRect();
        // The climb ends at the first parent without a live group, even if another group sits
        // higher. For a button in a row in a column, both with live groups, the column gets
        // marked.
        if (!parent || !HasLive<ILayoutGroup>(parent->Owner())) break;
        root = parent;
    }
    // With no group above and no live controller of its own, nothing would place this rectangle.
    if (root == &rect && !HasLive<ILayoutController>(rect.Owner())) return;
    auto& marked = Marked();
    std::erase_if(marked, [](const Ref<RectTransform>& r) { return !r; });
    if (std::none_of(marked.begin(), marked.end(), [&](const Ref<RectTransform>& r) { return r.Get() == root; }))
        marked.emplace_back(root);
}

void LayoutRebuilder::MarkTreeForRebuild(RectTransform& rect) { MarkTree(rect.Owner()); }

bool LayoutRebuilder::IsMarked(const RectTransform& rect) {
    const auto& marked = Marked();
    return std::any_of(marked.begin(), marked.end(), [&](const Ref<RectTransform>& r) { return r.Get() == &rect; });
}

void LayoutRebuilder::RebuildDirty(RectTransform& root) {
    // Has to come before the list is read, so that changes found now are laid out in this call.
    Detect(root.Owner());
    auto& marked = Marked();
    // Roots leave the list before any rebuild runs: layout code may mark again, which would upset
    // a loop over the list itself. Such new marks wait for the next call. These are raw pointers,
    // so layout hooks must not destroy a rectangle still to be rebuilt.
    std::vector<RectTransform*> now;
    for (auto it = marked.begin(); it != marked.end();) {
        if (!*it) {
            it = marked.erase(it);
        } else if (IsAtOrBelow((*it)->Owner(), root.Owner())) {
            now.push_back(it->Get());
            it = marked.erase(it);
        } else {
            ++it;
        }
    }
    for (RectTransform* r : now) ForceRebuildLayoutImmediate(*r);
}

// Horizontal is finished before vertical starts, so a height that depends on the width, as with
// wrapped text, can use the final width. The list of marked roots is not touched.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    const SceneObject& o = rect.Owner();
    Calculate(o, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(o, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(o, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(o, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

} // namespace engine
