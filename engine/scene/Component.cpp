/*
 * Forwards a component's enabling and routine calls to its owner's world, and builds its log
 * names. The routine calls dereference the owner unchecked, so the component must be attached
 * first; SetEnabled and LogName also work without one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RoutineState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

bool RoutineHandle::Running() const {
    auto s = state.lock();
    return s && !s->stopped && !s->finished;
}

Component::~Component() = default;

engine::World& Component::World() const { return owner->World(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored here, so a change made on an inactive object is kept although no
    // hook runs now.
    if (!owner || !owner->ActiveInHierarchy() || Destroyed()) return;
    if (value)
        owner->World().CreateAndEnable(*this);
    else
        owner->World().Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner->World().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    // An expired handle, or one for another component's routine, is ignored.
    if (auto s = handle.state.lock(); s && s->owner == this) owner->World().StopRoutine(s);
}

void Component::StopAllRoutines() { owner->World().StopRoutines(*this); }

std::string Component::ClassName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : raw;
    // The demangled buffer is malloc'ed, hence free; on failure it is null, which free accepts.
    std::free(demangled);
    return out;
}

std::string Component::LogName() const { return (owner ? owner->Name() : std::string()) + " (" + ClassName() + ")"; }

void Component::RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler) {
    messages[method] = std::move(handler);
}

} // namespace engine
