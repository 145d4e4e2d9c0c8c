/*
 * Sums the directions of held buttons into value and posts that sum from Update, which then resets
 * it to zero for the next frame.
 */
#include "tesselinput/InputOneAxis.h"

#include "engine/scene/SceneObject.h"

namespace TesselInput {

bool InputOneAxis::Display() const { return Owner().ActiveInHierarchy(); }
void InputOneAxis::SetDisplay(bool v) { Owner().SetActive(v); }

void InputOneAxis::OnAwake() {
    engine::Ref<InputOneAxis> self(this);
    for (const Entry& entry : buttons) {
        if (!entry.button) continue;
        const float direct = entry.direct;
        entry.button->OnHeld.Add([self, direct] {
            if (self) self->value += direct;
        });
    }
}

void InputOneAxis::Update() {
    updateValue = true;
    ConsumeValue(InputState::Input);
}

void InputOneAxis::ConsumeValue(InputState state) {
    if (!updateValue) return;
    updateValue = false;
    PostValue(state, value);
    value = 0.0f;
}

void InputOneAxis::Release() {
    // ConsumeValue returns early unless this is set, so setting it here lets a release post 0 even
    // after Update has used the flag up.
    updateValue = true;
    value = 0.0f;
    ConsumeValue(InputState::Release);
}

} // namespace TesselInput
