#include "tesselinput/InputJoystickFourDirect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace TesselInput {

void InputJoystickFourDirect::OnCreate() {
    inputs = {engine::Ref<DirectInput>(AddDirect(upKey, {0, 1})), engine::Ref<DirectInput>(AddDirect(downKey, {0, -1})),
              engine::Ref<DirectInput>(AddDirect(leftKey, {-1, 0})), engine::Ref<DirectInput>(AddDirect(rightKey, {1, 0}))};
    made = true;
}

DirectInput* InputJoystickFourDirect::AddDirect(const std::string& key, engine::Vec2 direct) {
    engine::SceneObject& child = World().CreateObject(key, &Owner());
    auto& input = child.AddComponent<DirectInput>();
    input.SetInputKey(key);
    input.SetDirect(direct);
    input.SetThreshold(threshold);
    return &input;
}

DirectInput* InputJoystickFourDirect::UpdateDirect(DirectInput* input, const std::string& key, float threshold) {
    if (!input) return nullptr;
    input->SetInputKey(key);
    input->SetThreshold(threshold);
    return input;
}

void InputJoystickFourDirect::OnValidate() {
    if (!made) return;
    UpdateDirect(inputs[0].Get(), upKey, threshold);
    UpdateDirect(inputs[1].Get(), downKey, threshold);
    UpdateDirect(inputs[2].Get(), leftKey, threshold);
    UpdateDirect(inputs[3].Get(), rightKey, threshold);
}

void InputJoystickFourDirect::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2, const engine::CanvasCamera*) {
    core.BaseHandleInput(magnitude, normalised);
}

void InputJoystickFourDirect::OnDrag(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    core.Drag(e.position, [this](float m, engine::Vec2 n, engine::Vec2 r, const engine::CanvasCamera* c) { HandleInput(m, n, r, c); });
}

void InputJoystickFourDirect::OnPointerDown(engine::PointerEventData& e) {
    if (!core.Start(Owner(), this)) return;
    OnDrag(e);
    core.processing = true;
}

void InputJoystickFourDirect::OnPointerUp(engine::PointerEventData&) {
    Release();
    core.CentreHandle();
}

void InputJoystickFourDirect::LateUpdate() {
    if (!core.processing) return;
    for (const auto& input : inputs)
        if (input) input->UpdateValue(core.input);
}

void InputJoystickFourDirect::Release() {
    if (!core.processing) return;
    core.processing = false;
    core.input = {};
    for (const auto& input : inputs)
        if (input) input->UpdateValue({});
}

} // namespace TesselInput
