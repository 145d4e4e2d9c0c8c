#pragma once
// The base of the shapes that ray casts hit (Physics.h). A collider is a component on a scene
// object and follows the object's world transform; a trigger collider takes part only in queries
// that ask for triggers.

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;

    // The nearest hit of a ray within maxDistance (world units), or false.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    std::string ClassName() const override { return "Collider"; }
};

} // namespace engine
