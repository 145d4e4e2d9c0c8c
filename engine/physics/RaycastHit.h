#pragma once
// What a ray cast hit: the point, the surface normal, the distance along the ray and the collider.

#include "engine/core/Vec3.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    // The object that carries the collider (null for an empty hit).
    SceneObject* Object() const;
};

} // namespace engine
