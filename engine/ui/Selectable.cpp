/*
 * Turns a control's interaction flags into a tint on one graphic. Pointer handlers, focus changes
 * and setters store their state first and then call UpdateLook, which works the tint out afresh
 * from all the flags. No handler therefore needs to know what another did.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // OnPointerDown refuses presses while not interactable; a press kept from before would show
    // again once the control is re-enabled.
    if (!interactable) pressed = false;
    UpdateLook();
}

Graphic* Selectable::TargetGraphic() const { return target ? target.Get() : Owner().GetComponent<Graphic>(); }

void Selectable::SetTargetGraphic(Graphic* value) {
    // White multiplies to no change, so the graphic being left does not keep the last state's
    // tint.
    if (Graphic* old = TargetGraphic()) old->SetTint(Rgba::White());
    target = value;
    UpdateLook();
}

void Selectable::SetColors(Rgba normal, Rgba pressedLook, Rgba disabled) {
    normalColor = normal;
    pressedColor = pressedLook;
    disabledColor = disabled;
    UpdateLook();
}

void Selectable::SetHighlightedColor(Rgba value) {
    highlightedColor = value;
    UpdateLook();
}

void Selectable::SetFocused(bool value) {
    focused = value;
    UpdateLook();
}

void Selectable::UpdateLook() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The first match wins: disabled hides a press, and a press hides hover and focus.
    if (!interactable)
        g->SetTint(disabledColor);
    else if (pressed)
        g->SetTint(pressedColor);
    else if (hovered || focused)
        g->SetTint(highlightedColor);
    else
        g->SetTint(normalColor);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!interactable || !e.IsPrimary()) return;
    pressed = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!e.IsPrimary()) return;
    pressed = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    UpdateLook();
}

void Selectable::OnDisable() {
    pressed = false;
    hovered = false;
    focused = false;
    UpdateLook();
}

} // namespace engine
