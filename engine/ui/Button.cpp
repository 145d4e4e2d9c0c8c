#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) pressed = false;
    UpdateLook();
}

Graphic* Button::TargetGraphic() const { return target ? target.Get() : Owner().GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* value) {
    if (Graphic* old = TargetGraphic()) old->SetTint(Rgba::White());
    target = value;
    UpdateLook();
}

void Button::SetColors(Rgba normal, Rgba pressedLook, Rgba disabled) {
    normalColor = normal;
    pressedColor = pressedLook;
    disabledColor = disabled;
    UpdateLook();
}

void Button::UpdateLook() {
    if (Graphic* g = TargetGraphic()) g->SetTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!interactable || !e.IsPrimary()) return;
    pressed = true;
    UpdateLook();
}

void Button::OnPointerUp(PointerEventData& e) {
    if (!e.IsPrimary()) return;
    pressed = false;
    UpdateLook();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!interactable || !e.IsPrimary() || !IsActiveAndEnabled()) return;
    OnClick.Invoke();
}

void Button::OnDisable() {
    pressed = false;
    UpdateLook();
}

} // namespace engine
