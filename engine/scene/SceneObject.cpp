/*
 * Keeps the hierarchy links, active flags and component list of a scene object, and tells the
 * world when they change. SetActive and SetParent compare the effective active state before and
 * after the change, and notify the world only if it flipped. Scene-load survival is stored on the
 * root, so it is read and written there.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(engine::World& w, std::string n) : world(w), name(std::move(n)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) throw ArgumentOutOfRangeError("A layer lies in 0..31.", "layer");
    layer = value;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool before = ActiveInHierarchy();
    activeSelf = value;
    const bool after = ActiveInHierarchy();
    // Under an inactive parent both values are false, so switching this flag notifies nobody.
    if (before == after) return;
    if (after)
        world.HierarchyActivated(*this);
    else
        world.HierarchyDeactivated(*this);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    // Walking up from the new parent finds a cycle before any link changes; a cycle would make the
    // parent loops endless.
    for (const SceneObject* p = newParent; p; p = p->parent)
        if (p == this) throw InvalidOperationError("An object cannot become a child of itself or of its children.");
    if (newParent && &newParent->world != &world)
        throw InvalidOperationError("An object cannot move to another world.");

    // The world pose is read while the old parent is still linked, because relinking changes what
    // it is derived from.
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    const Vec3 scale = transform.LossyScale();
    const bool before = ActiveInHierarchy();

    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);

    if (keepWorldPose) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps 6
        // instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform.SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }

    const bool after = ActiveInHierarchy();
    if (before != after) {
        if (after)
            world.HierarchyActivated(*this);
        else
            world.HierarchyDeactivated(*this);
    }
}

// Searches direct children only; with duplicate names the earliest in the list wins.
SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* c : children)
        if (c->name == childName) return c;
    return nullptr;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent) o = o->parent;
    return *o;
}

void SceneObject::SetSurvivesSceneLoad(bool value) { Root().survivesSceneLoad = value; }

bool SceneObject::SurvivesSceneLoad() const {
    const SceneObject* o = this;
    while (o->parent) o = o->parent;
    return o->survivesSceneLoad;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components.size());
    for (const auto& c : components) out.push_back(c.get());
    return out;
}

void SceneObject::Attach(std::unique_ptr<Component> component, int updateOrder) {
    // The reference stays valid after the move below, since only the owning pointer moves. Owner,
    // order and list entry are set before the world is told, so it receives a fully linked
    // component.
    Component& c = *component;
    c.owner = this;
    c.updateOrder = updateOrder;
    components.push_back(std::move(component));
    world.Attached(c);
}

} // namespace engine
