#include "engine/physics/BoxCollider.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <limits>

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Slab test in local space; the local ray's parameter is the world distance because the
    // direction is mapped without normalising it again.
    const Mat4 toLocal = Owner().transform.WorldToLocalMatrix();
    const Vec3 o = toLocal.MultiplyPoint(ray.origin) - center;
    const Vec3 d = toLocal.MultiplyVector(ray.direction);
    const float half[3] = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
    const float oc[3] = {o.x, o.y, o.z};
    const float dc[3] = {d.x, d.y, d.z};

    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (dc[axis] == 0.0f) {
            if (std::abs(oc[axis]) > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - oc[axis]) / dc[axis];
        float t2 = (half[axis] - oc[axis]) / dc[axis];
        float sign = -1.0f; // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;
    // A ray that starts inside hits at its origin, as the usual engines report it.
    const float t = std::max(tNear, 0.0f);
    if (t > maxDistance) return false;

    hit.distance = t;
    hit.point = ray.GetPoint(t);
    Vec3 localNormal{};
    if (tNear >= 0.0f && nearAxis >= 0) {
        float n[3] = {0, 0, 0};
        n[nearAxis] = nearSign;
        localNormal = {n[0], n[1], n[2]};
    } else {
        localNormal = -ray.direction;
    }
    hit.normal = tNear >= 0.0f ? Owner().transform.TransformDirection(localNormal).Normalized() : localNormal;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

} // namespace engine
