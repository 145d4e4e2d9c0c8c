/*
 * Does the rotation arithmetic in glm, with ToGlm and FromGlm converting at the edges of each
 * method.
 */
#include "engine/core/Quat.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace engine {
namespace {

// The glm constructor is given w first, while Quat holds it last.
glm::quat ToGlm(const Quat& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quat FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

} // namespace

Quat Quat::Euler(Vec3 degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts on a vector first; EulerAngles relies on this same order.
    return FromGlm(qy * qx * qz);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    // The axis may have any length except zero, which has no direction to normalise.
    const glm::vec3 a = glm::normalize(glm::vec3(axis.x, axis.y, axis.z));
    return FromGlm(glm::angleAxis(glm::radians(degrees), a));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const glm::vec3 f = glm::normalize(glm::vec3(forward.x, forward.y, forward.z));
    glm::vec3 u(up.x, up.y, up.z);
    glm::vec3 r = glm::cross(u, f);
    // Looking straight along `up` leaves the roll open: take any axis across the view.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // Recomputing u makes it perpendicular to f even when `up` was tilted. With f = +Z and up =
    // +Y, r is +X and u is +Y again, which gives the identity.
    u = glm::cross(f, r);
    return FromGlm(glm::normalize(glm::quat_cast(glm::mat3(r, u, f))));
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
    glm::quat qb = ToGlm(b);
    // q and -q are the same rotation; a negative dot product means b's sign leads the long way
    // round, so it is flipped.
    if (glm::dot(ToGlm(a), qb) < 0.0f) qb = -qb;
    return FromGlm(glm::normalize(glm::slerp(ToGlm(a), qb, t)));
}

Quat Quat::operator*(const Quat& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vec3 Quat::operator*(Vec3 v) const {
    const glm::vec3 r = ToGlm(*this) * glm::vec3(v.x, v.y, v.z);
    return {r.x, r.y, r.z};
}

Quat Quat::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Quat Quat::Normalized() const { return FromGlm(glm::normalize(ToGlm(*this))); }

Vec3 Quat::EulerAngles() const {
    // Undo Euler's y * x * z order.
    const glm::mat4 m = glm::mat4_cast(ToGlm(*this));
    float ry = 0, rx = 0, rz = 0;
    // The angles come out in y, x, z order and are returned as x, y, z, the way Euler takes them.
    glm::extractEulerAngleYXZ(m, ry, rx, rz);
    return {glm::degrees(rx), glm::degrees(ry), glm::degrees(rz)};
}

} // namespace engine
