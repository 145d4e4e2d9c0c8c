/*
 * Builds view and projection matrices through glm and converts between world points and screen
 * pixels. The two conversions run opposite ways along one chain, from world to view to clip space
 * to the -1..1 range to viewport pixels, so they undo each other only when given the same viewport
 * and matrices.
 */
#include "engine/render/ViewMath.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine::ViewMath {

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

glm::mat4 Perspective(float fieldOfViewYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fieldOfViewYDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::ortho(left, right, bottom, top, nearPlane, farPlane);
}

glm::mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up) { return glm::lookAt(ToGlm(eye), ToGlm(target), ToGlm(up)); }

Ray ScreenPointToRay(Vec2 screenPoint, const Viewport& viewport, const glm::mat4& view, const glm::mat4& projection) {
    // An empty viewport counts as one pixel, which keeps the divisions below defined.
    const float w = viewport.width > 0 ? float(viewport.width) : 1.0f;
    const float h = viewport.height > 0 ? float(viewport.height) : 1.0f;
    // With a viewport at x = 100 and 800 wide, pixel 500 gives (500 - 100) / 800 * 2 - 1 = 0, the
    // centre.
    const float ndcX = (screenPoint.x - float(viewport.x)) / w * 2.0f - 1.0f;
    const float ndcY = (screenPoint.y - float(viewport.y)) / h * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(projection * view);
    glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    // Inverting a perspective projection leaves w different from 1, so both points are divided by
    // it before they are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 n(nearPoint);
    return Ray(FromGlm(n), FromGlm(glm::vec3(farPoint) - n));
}

Vec3 WorldToScreenPoint(Vec3 world, const Viewport& viewport, const glm::mat4& view, const glm::mat4& projection) {
    const glm::vec4 eyePoint = view * glm::vec4(ToGlm(world), 1.0f);
    const glm::vec4 clip = projection * eyePoint;
    // Under a perspective projection, w is 0 for a point in the camera's own plane.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    // The view axis is -Z, so the negated z is positive in front of the camera. A point behind it
    // still gets an x and y, and only a negative z tells the caller.
    return {float(viewport.x) + (ndcX + 1.0f) * 0.5f * float(viewport.width),
            float(viewport.y) + (ndcY + 1.0f) * 0.5f * float(viewport.height), -eyePoint.z};
}

} // namespace engine::ViewMath
