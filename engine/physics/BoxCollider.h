#pragma once
// An oriented box: a centre and a size in the object's local space, so it moves, turns and
// scales with the object. A size of zero on one axis makes a flat rectangle (the board's
// surface), which a ray can still hit from either side.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 centre_, Vec3 size_) : center(centre_), size(size_) {}

    Vec3 center{};
    Vec3 size = Vec3::One();

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    std::string ClassName() const override { return "BoxCollider"; }
};

} // namespace engine
