#include "tesselinput/ButtonInput.h"

namespace TesselInput {

void ButtonInput::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    held = true; // any pointer
}

void ButtonInput::OnPointerUp(engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    if (!held) return;
    held = false;
    OnReleased.Invoke();
}

void ButtonInput::Update() {
    if (held) OnHeld.Invoke();
}

void ButtonInput::OnDisable() {
    Button::OnDisable();
    if (!held) return;
    held = false;
    OnReleased.Invoke();
}

} // namespace TesselInput
