/*
 * Sends primary pointer clicks through Submit, which raises OnClick only while interactable,
 * active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (!e.IsPrimary()) return;
    Submit();
}

void Button::Submit() {
    if (!Interactable() || !IsActiveAndEnabled()) return;
    OnClick.Invoke();
}

} // namespace engine
