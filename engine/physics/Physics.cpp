/*
 * Finds the nearest hit with a linear scan over the current world's colliders, leaving the
 * geometry to each collider's own Raycast. Without a world, or when nothing is hit, the caller's
 * hit stays untouched.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject* RaycastHit::Object() const { return collider ? &collider->Owner() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, TriggerInteraction triggers) {
    World* world = World::Current();
    if (!world) return false;
    bool found = false;
    for (const Collider* c : world->FindComponents<Collider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->isTrigger && triggers == TriggerInteraction::Ignore) continue;
        const unsigned layerBit = 1u << unsigned(c->Owner().Layer());
        if ((static_cast<unsigned>(layerMask) & layerBit) == 0) continue;
        RaycastHit candidate;
        if (!c->Raycast(ray, found ? hit.distance : maxDistance, candidate)) continue;
        // A tie keeps the collider met first: with hits at 5 and 5, the second is dropped.
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
    }
    return found;
}

} // namespace engine
