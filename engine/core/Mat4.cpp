/*
 * Does the Mat4 arithmetic in glm, copying the sixteen floats across and back; both sides are
 * column-major, so nothing is transposed.
 */
#include "engine/core/Mat4.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace engine {
namespace {

glm::mat4 ToGlm(const Mat4& a) { return glm::make_mat4(a.m.data()); }

Mat4 FromGlm(const glm::mat4& g) {
    Mat4 r;
    std::memcpy(r.m.data(), glm::value_ptr(g), sizeof(float) * 16);
    return r;
}

} // namespace

Mat4 Mat4::TRS(Vec3 t, const Quat& r, Vec3 s) {
    // Each glm step multiplies on the right, so a point is scaled first, then rotated, then moved.
    glm::mat4 g = glm::translate(glm::mat4(1.0f), glm::vec3(t.x, t.y, t.z));
    g = g * glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    g = glm::scale(g, glm::vec3(s.x, s.y, s.z));
    return FromGlm(g);
}

Mat4 Mat4::operator*(const Mat4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Mat4 Mat4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
    // An affine matrix leaves w at 1; when w is 0 the division is skipped.
    return r.w != 0.0f ? Vec3{r.x / r.w, r.y / r.w, r.z / r.w} : Vec3{r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    const glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

} // namespace engine
