#include "tesselinput/InputPad.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace TesselInput {

void InputPad::OnFirstRun() {
    if (auto* image = Owner().GetComponent<engine::UiImage>(); image && invisible) image->SetColor({1, 1, 1, 0});
}

void InputPad::OnPointerDown(engine::PointerEventData& e) {
    processing = true;
    input = PointerValue(e);
}

void InputPad::OnDrag(engine::PointerEventData& e) { input = PointerValue(e); }

void InputPad::OnPointerUp(engine::PointerEventData&) { Release(); }

void InputPad::LateUpdate() {
    if (!processing) return;
    PostValue(InputState::Input, input);
    if (ClearsAfterPost()) input = {};
}

void InputPad::Release() {
    if (!processing) return;
    processing = false;
    input = {};
    PostValue(InputState::Release, engine::Vec2{});
}

} // namespace TesselInput
