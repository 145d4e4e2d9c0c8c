/*
 * Keeps the latest value taken from pointer events and posts it in LateUpdate while the pad is
 * pressed; PointerPress decides which pointer counts.
 */
#include "tesselinput/InputPad.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace TesselInput {

void InputPad::OnFirstRun() {
    if (auto* image = Owner().GetComponent<engine::UiImage>(); image && invisible) image->SetColor({1, 1, 1, 0});
}

void InputPad::OnPointerDown(engine::PointerEventData& e) {
    if (!press.TryPress(e.pointerId)) return; // held by another pointer
    input = PointerValue(e);
}

void InputPad::OnDrag(engine::PointerEventData& e) {
    if (press.Follows(e.pointerId)) input = PointerValue(e);
}

void InputPad::OnPointerUp(engine::PointerEventData& e) {
    if (press.Follows(e.pointerId)) Release();
}

void InputPad::LateUpdate() {
    if (!press.Pressed()) return;
    PostValue(InputState::Input, input);
    // Marks the press as posted, so Release does not send its value a second time.
    press.Posted();
    if (ClearsAfterPost()) input = {};
}

void InputPad::Release() {
    bool unposted = false;
    // Without a press to end, Release stops here, so repeated calls post nothing.
    if (!press.End(unposted)) return;
    if (unposted) PostValue(InputState::Input, input); // a press cut short still counts
    input = {};
    PostValue(InputState::Release, engine::Vec2{});
}

} // namespace TesselInput
