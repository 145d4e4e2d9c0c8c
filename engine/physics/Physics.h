#pragma once
// Ray casts against the colliders of the current world.
//
// A query looks at every enabled collider on an active object whose layer is in the mask, and
// reports the nearest hit. Trigger colliders are ignored unless the query asks for them. The
// default length is unlimited. Colliders are tested one by one: a board game has a handful.

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Camera.h"

#include <limits>

namespace engine {

enum class TriggerInteraction { Ignore, Collide };

namespace Physics {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest hit along the ray, or false.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = Layers::All,
             TriggerInteraction triggers = TriggerInteraction::Ignore);
} // namespace Physics

} // namespace engine
