#pragma once
// A 4 x 4 matrix of floats, column-major as OpenGL takes it. glm does the arithmetic.

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

#include <array>

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // identity

    static Mat4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 TRS(Vec3 translation, const Quat& rotation, Vec3 scale);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Mat4 Inverse() const;
    Vec3 MultiplyPoint(Vec3 p) const;  // with translation and the perspective divide
    Vec3 MultiplyVector(Vec3 v) const; // without translation
};

} // namespace engine
