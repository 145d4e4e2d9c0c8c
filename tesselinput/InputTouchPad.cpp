/*
 * Stores the pointer's latest scaled movement and posts it once per late update from pointer down
 * until Release.
 */
#include "tesselinput/InputTouchPad.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace TesselInput {

void InputTouchPad::OnFirstRun() {
    if (auto* image = Owner().GetComponent<engine::UiImage>(); image && invisible) image->SetColor({1, 1, 1, 0});
}

void InputTouchPad::OnPointerDown(engine::PointerEventData& e) {
    processing = true;
    input = e.delta * sensitivity;
}

void InputTouchPad::OnDrag(engine::PointerEventData& e) { input = e.delta * sensitivity; }

void InputTouchPad::OnPointerUp(engine::PointerEventData&) { Release(); }

void InputTouchPad::LateUpdate() {
    if (!processing) return;
    PostValue(InputState::Input, input);
    // Without this reset a still finger would repeat its last movement: a delta of 10 at
    // sensitivity 0.1 posts 1 once, then 0.
    input = {};
}

void InputTouchPad::Release() {
    if (!processing) return;
    processing = false;
    input = {};
    PostValue(InputState::Release, engine::Vec2{});
}

} // namespace TesselInput
