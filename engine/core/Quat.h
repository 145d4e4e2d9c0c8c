#pragma once
// Rotations as unit quaternions (x, y, z, w). The arithmetic is glm's; the type stays plain floats
// so that headers above the engine need no glm.

#include "engine/core/Vec3.h"

namespace engine {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    // Rotation by angles in degrees about z, then x, then y (the usual order for a camera rig).
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The rotation that turns +Z onto `forward` and +Y as close to `up` as it can go.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Spherical interpolation along the shorter arc; t = 0 gives a, t = 1 gives b.
    static Quat Slerp(const Quat& a, const Quat& b, float t);

    Quat operator*(const Quat& o) const;
    // Rotates a vector.
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const;
    Quat Normalized() const;
    // The angles in degrees that Euler would turn back into this rotation.
    Vec3 EulerAngles() const;
};

} // namespace engine
