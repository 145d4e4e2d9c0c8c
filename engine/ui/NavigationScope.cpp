/*
 * Keeps a static list of enabled scopes and works out afresh, at each call of Top, which is drawn
 * last. Enabling appends to the list and disabling removes, while Active also drops entries that
 * went null or inactive.
 */
#include "engine/ui/NavigationScope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Ref<NavigationScope>>& List() {
    static std::vector<Ref<NavigationScope>> list;
    return list;
}

// Where an object stands in its world's drawing: its canvas's place in the draw order, then the
// sibling indices from the root down (later siblings and children draw later).
std::vector<int> DrawKey(const SceneObject& o, const std::vector<Canvas*>& canvases) {
    std::vector<int> path;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        const SceneObject* parent = p->Parent();
        // The root has no siblings to be counted among, so it adds no index.
        if (!parent) break;
        const auto& siblings = parent->Children();
        path.push_back(int(std::find(siblings.begin(), siblings.end(), p) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    const auto at = std::find(canvases.begin(), canvases.end(), canvas);
    // A canvas not found in the list gets canvases.size(), which ranks above the listed ones. In
    // the canvas at place 2, child 0 of the root's child 1 has the key {2, 1, 0}.
    path.insert(path.begin(), int(at - canvases.begin()));
    return path;
}

// An object's own selectables come before those of its children, and an inactive object hides its
// whole branch.
void Collect(SceneObject& o, std::vector<Selectable*>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (Selectable* s : o.GetComponents<Selectable>())
        if (s->CanFocus()) out.push_back(s);
    for (SceneObject* child : o.Children()) Collect(*child, out);
}

} // namespace

const std::vector<Ref<NavigationScope>>& NavigationScope::Active() {
    // The result refers to the shared list itself, so enabling or disabling a scope while looping
    // over it would break the loop.
    std::erase_if(List(), [](const Ref<NavigationScope>& r) { return !r || !r->IsActiveAndEnabled(); });
    return List();
}

NavigationScope* NavigationScope::Top() {
    const auto& active = Active();
    if (active.empty()) return nullptr;
    // The draw order is taken from the first scope's world and used for all the scopes.
    const std::vector<Canvas*> canvases = Canvas::DrawOrder(active.front()->World());
    NavigationScope* top = nullptr;
    std::vector<int> topKey;
    for (const Ref<NavigationScope>& scope : active) {
        std::vector<int> key = DrawKey(scope->Owner(), canvases);
        // Vectors compare item by item, and a longer one beats its own prefix: {2, 1, 0} beats {2,
        // 1}, so a nested scope wins over the one around it. On equal keys the scope enabled
        // earlier stays.
        if (!top || key > topKey) {
            top = scope.Get();
            topKey = std::move(key);
        }
    }
    return top;
}

std::vector<Selectable*> NavigationScope::Selectables() const {
    std::vector<Selectable*> out;
    Collect(Owner(), out);
    return out;
}

void NavigationScope::OnEnable() { List().emplace_back(this); }

void NavigationScope::OnDisable() {
    std::erase_if(List(), [this](const Ref<NavigationScope>& r) { return !r || r.Get() == this; });
}

} // namespace engine
