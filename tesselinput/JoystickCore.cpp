/*
 * Turns a pointer's screen position into a stick value and places the handle to match. Start has
 * to find a canvas first, or Drag does nothing. Drag writes the shared input field, lets the
 * joystick's step rewrite it, then moves the handle; Horizontal and Vertical read that field later
 * and snap only what they return.
 */
#include "tesselinput/JoystickCore.h"

#include "engine/core/Log.h"
#include "engine/render/ViewMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace TesselInput {

void JoystickCore::SetHandleRange(float v) { handleRange = std::fabs(v); }
void JoystickCore::SetDeadZone(float v) { deadZone = std::fabs(v); }

float JoystickCore::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float JoystickCore::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

void JoystickCore::FormatInput() {
    if (axisOptions == AxisOptions::Vertical)
        input.x = 0.0f;
    else if (axisOptions == AxisOptions::Horizontal)
        input.y = 0.0f;
}

// With one axis enabled, any non-zero value becomes a full 1 or -1. With both, the angle of the
// whole stick decides: input (0.9, 0.3) lies about 72 degrees from up, so x snaps to 1 and y to 0,
// while (0.5, 0.5) at 45 degrees gives 1 on both.
float JoystickCore::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0 ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    // The angle from straight up, as a UI toolkit's vector angle computes it.
    const float length = std::sqrt(input.SqrMagnitude());
    float angle = 0.0f;
    if (length >= 1e-15f) {
        const float dot = std::clamp(input.y / length, -1.0f, 1.0f);
        angle = float(std::acos(double(dot))) * 57.29578f;
    }
    if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
    return value;
}

bool JoystickCore::Start(engine::SceneObject& owner, const engine::LogContext* context) {
    if (started) return Usable();
    // Set even when no canvas is found, so later calls neither search nor log again.
    started = true;
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = owner.GetComponent<engine::RectTransform>();
    canvas = owner.GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas", context);
    if (background) background->SetPivot({0.5f, 0.5f});
    if (handle) {
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    return Usable();
}

void JoystickCore::Drag(engine::Vec2 p, const HandleInputStep& handleInput) {
    if (!Usable() || !background) return;
    cam.reset();
    // Copied into the member, so the pointer given to the step refers to this object's own copy.
    // Without a camera, the world position serves as the screen position.
    if (const engine::CanvasCamera* c = canvas->Camera()) cam = *c;
    const engine::Vec3 world = background->Owner().transform.Position();
    engine::Vec2 centre{world.x, world.y};
    if (cam) {
        const engine::Vec3 s = engine::ViewMath::WorldToScreenPoint(world, cam->viewport, cam->view, cam->projection);
        centre = {s.x, s.y};
    }
    const engine::Vec2 size = background->Rect().Size();
    const engine::Vec2 radius{size.x * 0.5f, size.y * 0.5f};
    const float scale = canvas->ScaleFactor();
    // With a background 200 wide and scale 2, a pointer 100 pixels right of the centre gives 100 /
    // (100 x 2) = 0.5.
    input = {(p.x - centre.x) / (radius.x * scale), (p.y - centre.y) / (radius.y * scale)};
    // Must precede the magnitude, or movement on the excluded axis would count towards the dead
    // zone and the limit of 1.
    FormatInput();
    const float magnitude = input.Magnitude();
    const engine::Vec2 normalised = magnitude > 0.00001f ? input / magnitude : engine::Vec2{};
    handleInput(magnitude, normalised, radius, cam ? &*cam : nullptr);
    // Placed after the step, so the handle shows the final value.
    if (handle) handle->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

// Lengths between the dead zone and 1 stay as they are, without rescaling.
void JoystickCore::BaseHandleInput(float magnitude, engine::Vec2 normalised) {
    if (magnitude <= deadZone)
        input = {};
    else if (magnitude > 1.0f)
        input = normalised;
}

void JoystickCore::CentreHandle() {
    if (handle) handle->SetAnchoredPosition({0.0f, 0.0f});
}

engine::Vec2 JoystickCore::ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const {
    engine::Vec2 local;
    if (!baseRect || !background || !baseRect->ScreenPointToLocalPoint(screenPosition, local)) return {};
    const engine::Vec2 size = baseRect->Rect().Size();
    const engine::Vec2 anchorMax = background->AnchorMax();
    const engine::Vec2 pivot = baseRect->Pivot();
    // Moves the origin from the pivot to the background's anchor: width 200, pivot 0.5, anchor 0
    // and local x 30 give 130.
    return {local.x - anchorMax.x * size.x + pivot.x * size.x, local.y - anchorMax.y * size.y + pivot.y * size.y};
}

} // namespace TesselInput
