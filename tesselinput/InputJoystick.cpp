/*
 * Turns pointer events into stick posts: down and drag feed the core, LateUpdate posts while
 * processing is set, and letting go posts one release.
 */
#include "tesselinput/InputJoystick.h"

namespace TesselInput {

void InputJoystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2, const engine::CanvasCamera*) {
    core.BaseHandleInput(magnitude, normalised);
}

void InputJoystick::OnDrag(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    core.Drag(e.position, [this](float m, engine::Vec2 n, engine::Vec2 r, const engine::CanvasCamera* c) { HandleInput(m, n, r, c); });
}

void InputJoystick::OnPointerDown(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    // The press is handled as a drag to the same spot before processing lets LateUpdate post.
    OnDrag(e);
    core.processing = true;
}

void InputJoystick::OnPointerUp(engine::PointerEventData&) {
    Release();
    core.CentreHandle();
}

void InputJoystick::Release() {
    // A pointer up followed by a disable calls this twice; the flag lets only the first one post.
    if (!core.processing) return;
    core.processing = false;
    core.input = {};
    PostValue(InputState::Release, engine::Vec2{});
}

void InputJoystick::LateUpdate() {
    if (core.processing) PostValue(InputState::Input, core.input);
}

} // namespace TesselInput
