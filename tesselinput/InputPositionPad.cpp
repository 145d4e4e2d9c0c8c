/*
 * Stores the latest pointer position and posts it on every late update from pointer down until
 * Release.
 */
#include "tesselinput/InputPositionPad.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace TesselInput {

void InputPositionPad::OnFirstRun() {
    if (auto* image = Owner().GetComponent<engine::UiImage>(); image && invisible) image->SetColor({1, 1, 1, 0});
}

void InputPositionPad::OnPointerDown(engine::PointerEventData& e) {
    processing = true;
    input = e.position;
}

void InputPositionPad::OnDrag(engine::PointerEventData& e) { input = e.position; }

void InputPositionPad::OnPointerUp(engine::PointerEventData&) { Release(); }

void InputPositionPad::LateUpdate() {
    if (processing) PostValue(InputState::Input, input);
}

void InputPositionPad::Release() {
    if (!processing) return;
    // Cleared before the post, so a further Release returns at the check above and one press gives
    // one release.
    processing = false;
    input = {};
    PostValue(InputState::Release, engine::Vec2{});
}

} // namespace TesselInput
