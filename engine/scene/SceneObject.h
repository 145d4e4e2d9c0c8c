#pragma once
// Scene objects: named nodes of the world's hierarchy that carry a transform and components.
//
// The world owns every scene object and, through it, its components (World::CreateObject,
// SceneObject::AddComponent). Hold a Ref, not a pointer, across frames: a destroyed object's
// memory is freed at the end of the frame that destroys it.
//
// An object is active in the hierarchy when its own active flag and every parent's are set. See
// Component.h for what activation and deactivation do to components.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

class SceneObject : public Object {
public:
    SceneObject(engine::World& world, std::string name);
    ~SceneObject() override;

    engine::Transform transform{*this};

    engine::World& World() const { return world; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // 0..31, for ray-cast masks.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    SceneObject* Parent() const { return parent; }
    // Moves the object under `newParent` (null: a root). With keepWorldPose the world position,
    // rotation and scale stay as they were; otherwise the local ones do.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& Children() const { return children; }
    SceneObject* FindChild(const std::string& childName) const;
    SceneObject& Root();

    // Marks the hierarchy this object belongs to (its root) to survive scene loads.
    void SetSurvivesSceneLoad(bool value = true);
    bool SurvivesSceneLoad() const;

    // Adds a component built from `args`; its hooks run as Component.h says.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned), T::UpdateOrder);
        return c;
    }

    // The first component that is a T (by class or base), or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first T on this object or below it (depth first); inactive objects only if asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children)
            if (T* t = child->Destroyed() ? nullptr : child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first T on this object or a parent, inactive ones included.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;

    std::string LogName() const override { return name; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component, int updateOrder);

    engine::World& world;
    std::size_t slot = 0; // index in the world's object list
    bool untidy = false;  // its child list holds children destroyed in this frame's batch
    std::string name;
    int layer = 0;
    bool activeSelf = true;
    bool survivesSceneLoad = false;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine
