#include "tesselinput/InputButton.h"

#include "engine/scene/SceneObject.h"

namespace TesselInput {

bool InputButton::Display() const { return Owner().ActiveInHierarchy(); }
void InputButton::SetDisplay(bool v) { Owner().SetActive(v); }

void InputButton::UpdateValue(bool v) {
    if (v == value) return;
    value = v;
    updateValue = true;
}

void InputButton::ConsumeValue(InputState state) {
    if (!updateValue) return;
    updateValue = false;
    if (interactable) PostValue(state, value);
}

void InputButton::OnPointerDown(engine::PointerEventData& e) {
    ptrId = e.pointerId;
    UpdateValue(true);
}

void InputButton::Update() {
    if (ptrId != InvalidPtrId) UpdateValue(true);
    ConsumeValue(InputState::Input);
}

void InputButton::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId == ptrId) Release();
}

void InputButton::OnPointerClick(const engine::PointerEventData& e) {
    if (e.button == engine::MouseButton::Left) UpdateValue(true);
}

void InputButton::OnSubmit() { UpdateValue(true); }

void InputButton::Release() {
    ptrId = InvalidPtrId;
    UpdateValue(false);
    ConsumeValue(InputState::Release);
}

} // namespace TesselInput
