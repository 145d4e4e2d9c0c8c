#pragma once
// Camera math as pure functions, so a camera component only has to wrap them.
//
// Conventions (those of OpenGL and glm): right-handed world, the camera looks down its -Z axis,
// clip depth runs -1..1. Screen points are in pixels with the origin at the bottom-left corner of
// the viewport's target (y up), like Viewport; the z of a screen point is the distance in front of
// the camera along its view axis, in world units.

#include "engine/core/Ray.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Viewport.h"

#include <glm/mat4x4.hpp>

namespace engine::ViewMath {

// Perspective projection with a vertical field of view in degrees.
glm::mat4 Perspective(float fieldOfViewYDegrees, float aspect, float nearPlane, float farPlane);
// Orthographic projection; for screen-space UI pass (0, width, 0, height) so one unit is one pixel.
glm::mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane = -1.0f, float farPlane = 1.0f);
// View matrix of a camera at `eye` looking at `target`, with `up` giving the roll.
glm::mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);

// The ray from the camera through a screen point, starting on the near plane.
Ray ScreenPointToRay(Vec2 screenPoint, const Viewport& viewport, const glm::mat4& view, const glm::mat4& projection);
// Screen position of a world point (x, y in pixels; z the distance in front of the camera).
Vec3 WorldToScreenPoint(Vec3 world, const Viewport& viewport, const glm::mat4& view, const glm::mat4& projection);

glm::vec3 ToGlm(Vec3 v);
Vec3 FromGlm(const glm::vec3& v);

} // namespace engine::ViewMath
