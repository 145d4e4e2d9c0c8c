#pragma once
// Components: the behaviour attached to scene objects.
//
// Derive from Component and override the hooks you need. The world calls them under these rules
// (the same rules are the contract of the whole runtime; World.h lists the frame):
//
// 1. OnCreate runs once, inside the AddComponent call (or the template instantiation) when the
//    object is active in the hierarchy; then OnEnable if the component is enabled. On an inactive
//    object both wait until the object first becomes active. In a hierarchy that becomes active
//    at once, parents come before children, and an object's components go in the order added.
// 2. OnFirstRun runs once, at the start of the next update pass after the component was created
//    and while it is enabled and active, never inside the call that created it: whoever made the
//    component can set its fields in between.
// 3. Update and LateUpdate run every frame while the component is enabled and its object active
//    in the hierarchy, after its first run; components are taken by (UpdateOrder, creation order).
// 4. Disabling the component, or deactivating its object or a parent, runs OnDisable (if the
//    component was enabled and active); enabling again runs OnEnable again.
// 5. Destroying runs OnDisable (if enabled and active) and then OnDestroy (if OnCreate ran), at
//    the end of the frame, or at once with World::DestroyImmediate. Until then the component is
//    there and works; afterwards every Ref to it reads as absent.
// 6. Routines started with StartRoutine belong to the component: they stop when it is destroyed
//    or its object is deactivated.
//
// Per-class update order: declare `static constexpr int UpdateOrder = -1000000;` in the class
// (lower runs earlier; the default is 0). AddComponent reads it from the concrete type.
//
// An exception that escapes a hook is logged as an error naming the component; the frame goes on.

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

class Component : public Object {
public:
    static constexpr int UpdateOrder = 0;

    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    engine::World& World() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy, with OnEnable run: the per-frame work is on.
    bool IsActiveAndEnabled() const { return live; }
    int Order() const { return updateOrder; }

    // Starts a routine owned by this component; it runs now up to its first wait. On an object
    // that is inactive in the hierarchy the routine is not started (a warning says so).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // "ObjectName (ClassName)" for logs.
    std::string LogName() const override;
    // The class name shown in logs; defaults to the C++ type's name.
    virtual std::string ClassName() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstRun() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Makes `method` reachable by World::SendMessage to this component's object.
    void RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler);

private:
    friend class World;
    friend class SceneObject;

    SceneObject* owner = nullptr;
    int updateOrder = 0;
    std::uint64_t serial = 0;   // creation order among all components of the world
    bool enabled = true;
    bool created = false;       // OnCreate ran
    bool live = false;          // OnEnable ran and OnDisable has not yet
    bool firstRunDone = false;
    bool scheduled = false;     // in the world's update list (or waiting to join it)
    bool merged = false;        // in the update list itself
    std::size_t updateSlot = 0; // index in that list
    std::vector<std::shared_ptr<RoutineHandle::State>> routines;
    std::map<std::string, std::function<void(const std::string&)>> messages;
};

} // namespace engine
