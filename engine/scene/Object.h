#pragma once
// The base of everything the world owns (scene objects and components).
//
// An object shares a small life record with every Ref to it. The world clears the record when it
// carries out the destruction, so a Ref reads as absent from then on, even though the Ref itself
// outlives the memory of its target.

#include "engine/core/Log.h"

#include <memory>

namespace engine {

class Object;

// Shared between an object and its references; `target` is null once the object is destroyed.
struct ObjectLife {
    Object* target = nullptr;
};

class Object : public LogContext {
public:
    Object() { life->target = this; }
    ~Object() override { life->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the world has carried out this object's destruction (the memory may be gone
    // soon after; only a Ref can ask safely then).
    bool Destroyed() const { return life->target == nullptr; }
    // True between a Destroy request and the end of the frame that carries it out.
    bool DestroyRequested() const { return destroyRequested; }

    const std::shared_ptr<ObjectLife>& Life() const { return life; }

private:
    friend class World;
    void MarkDestroyed() { life->target = nullptr; }

    std::shared_ptr<ObjectLife> life = std::make_shared<ObjectLife>();
    bool destroyRequested = false;
    bool dying = false; // its destruction hooks are running
};

} // namespace engine
