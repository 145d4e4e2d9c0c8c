#include "tesselinput/InputButton.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace TesselInput {

bool InputButton::Display() const { return Owner().ActiveInHierarchy(); }
void InputButton::SetDisplay(bool v) { Owner().SetActive(v); }

bool InputButton::HeldBy(int pointerId) const {
    return std::find(pointers.begin(), pointers.end(), pointerId) != pointers.end();
}

void InputButton::SetInteractable(bool v) {
    if (interactable && !v) {
        // Ends the press: what never went out is dropped, a press that did is let go.
        changes.clear();
        pointers.clear();
        value = false;
        if (posted) PostValue(InputState::Release, false);
        posted = false;
    }
    interactable = v;
}

void InputButton::UpdateValue(bool v) {
    if (v == value) return;
    value = v;
    changes.push_back(v);
}

void InputButton::ConsumeValue() {
    if (changes.empty()) return;
    const bool v = changes.front();
    changes.pop_front();
    if (!interactable) return;
    PostValue(v ? InputState::Input : InputState::Release, v);
    posted = v;
}

void InputButton::OnPointerDown(engine::PointerEventData& e) {
    if (!HeldBy(e.pointerId)) pointers.push_back(e.pointerId);
    UpdateValue(true);
}

void InputButton::Update() { ConsumeValue(); }

void InputButton::OnPointerUp(engine::PointerEventData& e) {
    if (!HeldBy(e.pointerId)) return; // a pointer that never pressed it
    std::erase(pointers, e.pointerId);
    if (!pointers.empty()) return;    // still held by another
    UpdateValue(false);
    // The press already went out: release now. Otherwise the release waits its turn.
    if (changes.size() == 1) ConsumeValue();
}

void InputButton::Click() {
    if (!pointers.empty()) return; // held: the holding pointer's lift releases it
    UpdateValue(true);
    UpdateValue(false);
}

void InputButton::OnPointerClick(const engine::PointerEventData& e) {
    if (e.button == engine::MouseButton::Left) Click();
}

void InputButton::OnSubmit() { Click(); }

void InputButton::Release() {
    pointers.clear();
    UpdateValue(false);
    // No update may follow (disabled, destroyed): everything waiting goes out now. A release in
    // the frame of its press is kept by the registry for the next frame.
    while (!changes.empty()) ConsumeValue();
}

} // namespace TesselInput
