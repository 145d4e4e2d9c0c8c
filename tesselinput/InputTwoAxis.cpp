#include "tesselinput/InputTwoAxis.h"

#include "engine/scene/SceneObject.h"

namespace TesselInput {

bool InputTwoAxis::Display() const { return Owner().ActiveInHierarchy(); }
void InputTwoAxis::SetDisplay(bool v) { Owner().SetActive(v); }

void InputTwoAxis::OnAwake() {
    engine::Ref<InputTwoAxis> self(this);
    for (const Entry& entry : buttons) {
        if (!entry.button) continue;
        const engine::Vec2 direct = entry.direct;
        entry.button->OnHeld.Add([self, direct] {
            if (self) self->value += direct;
        });
    }
}

void InputTwoAxis::Update() {
    updateValue = true;
    ConsumeValue(InputState::Input);
}

void InputTwoAxis::ConsumeValue(InputState state) {
    if (!updateValue) return;
    updateValue = false;
    // Normalised: diagonal buttons give a unit vector, not a longer one.
    const float length = value.Magnitude();
    PostValue(state, length > 0.00001f ? engine::Vec2{value.x / length, value.y / length} : engine::Vec2{});
    value = {};
}

void InputTwoAxis::Release() {
    updateValue = true;
    value = {};
    ConsumeValue(InputState::Release);
}

} // namespace TesselInput
