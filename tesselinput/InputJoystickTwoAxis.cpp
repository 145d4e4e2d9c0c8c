#include "tesselinput/InputJoystickTwoAxis.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace TesselInput {

void InputJoystickTwoAxis::OnCreate() {
    inputs = {engine::Ref<AxisInput>(AddAxis(verticalKey, {0, 1})), engine::Ref<AxisInput>(AddAxis(horizontalKey, {1, 0}))};
    made = true;
}

AxisInput* InputJoystickTwoAxis::AddAxis(const std::string& key, engine::Vec2 direct) {
    engine::SceneObject& child = World().CreateObject(key, &Owner());
    auto& input = child.AddComponent<AxisInput>();
    input.SetInputKey(key);
    input.SetPositiveAxis(direct);
    input.SetThreshold(threshold);
    return &input;
}

AxisInput* InputJoystickTwoAxis::UpdateAxis(AxisInput* input, const std::string& key, float threshold) {
    if (!input) return nullptr;
    input->SetInputKey(key);
    input->SetThreshold(threshold);
    return input;
}

void InputJoystickTwoAxis::OnValidate() {
    if (!made) return;
    UpdateAxis(inputs[0].Get(), verticalKey, threshold);
    UpdateAxis(inputs[1].Get(), horizontalKey, threshold);
}

void InputJoystickTwoAxis::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2, const engine::CanvasCamera*) {
    core.BaseHandleInput(magnitude, normalised);
}

void InputJoystickTwoAxis::OnDrag(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    core.Drag(e.position, [this](float m, engine::Vec2 n, engine::Vec2 r, const engine::CanvasCamera* c) { HandleInput(m, n, r, c); });
}

void InputJoystickTwoAxis::OnPointerDown(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    OnDrag(e);
    core.processing = true;
}

void InputJoystickTwoAxis::OnPointerUp(engine::PointerEventData&) {
    Release();
    core.CentreHandle();
}

void InputJoystickTwoAxis::LateUpdate() {
    if (!core.processing) return;
    for (const auto& input : inputs)
        if (input) input->UpdateValue(core.input);
}

void InputJoystickTwoAxis::Release() {
    if (!core.processing) return;
    core.processing = false;
    core.input = {};
    for (const auto& input : inputs)
        if (input) input->UpdateValue({});
}

} // namespace TesselInput
