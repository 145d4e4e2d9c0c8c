/*
 * Tracks which pointers hold the button and turns that into held and released events.
 */
#include "tesselinput/ButtonInput.h"

#include <algorithm>

namespace TesselInput {

void ButtonInput::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    // Each id is stored once, so a single lift is enough to remove it.
    if (std::find(pointers.begin(), pointers.end(), e.pointerId) == pointers.end()) pointers.push_back(e.pointerId);
}

void ButtonInput::OnPointerUp(engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    if (std::erase(pointers, e.pointerId) == 0 || !pointers.empty()) return; // not its pointer, or still held
    OnReleased.Invoke();
}

void ButtonInput::Update() {
    if (Held()) OnHeld.Invoke();
}

void ButtonInput::OnDisable() {
    Button::OnDisable();
    if (!Held()) return;
    // Cleared before the event, so listeners already see Held() as false.
    pointers.clear();
    OnReleased.Invoke();
}

} // namespace TesselInput
