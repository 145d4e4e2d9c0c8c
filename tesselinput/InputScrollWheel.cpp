/*
 * Turns drag movement into posted values and a turning graphic. OnDrag and Release both go through
 * the two-argument PostValue, which posts the scaled movement for the chosen axis and then moves
 * the graphic's offset. A release passes a zero movement, so the graphic stays where it is.
 */
#include "tesselinput/InputScrollWheel.h"

#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace TesselInput {

bool InputScrollWheel::Display() const { return Owner().ActiveInHierarchy(); }
void InputScrollWheel::SetDisplay(bool v) { Owner().SetActive(v); }

float InputScrollWheel::Shrink(float x) {
    const float sign = x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f;
    const float exponent = std::fabs(x) / -50.0f;
    // A movement of 50 gives 0.4 x (1 - e^-1), about 0.25.
    const auto magnitude = float(0.4 * (1.0 - std::exp(double(exponent))));
    return sign * magnitude;
}

void InputScrollWheel::SetGraphicValue(engine::Vec2 v) {
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    currentValue = {std::clamp(v.x - std::floor(v.x), 0.0f, 1.0f), std::clamp(v.y - std::floor(v.y), 0.0f, 1.0f)};
}

engine::Graphic* InputScrollWheel::Target() {
    if (!target) {
        target = Owner().GetComponent<engine::Graphic>();
        // Reached only when no target was given, so a graphic set through SetTarget keeps its
        // material.
        if (target) SetupMaterial();
    }
    return target.Get();
}

void InputScrollWheel::SetupMaterial() {
    auto shader = engine::ShaderLibrary::Find(ShaderName);
    if (!shader) return;
    auto material = std::make_shared<engine::Material>(shader);
    material->SetName(ShaderName);
    target->SetMaterial(std::move(material));
}

void InputScrollWheel::UpdateImage(engine::Vec2 v) {
    engine::Graphic* g = Target();
    // Only the wheel's own material: the canvas's shared default must not turn with it.
    if (engine::Material* m = g ? g->MaterialForRendering() : nullptr) m->SetVector(ScrollValue, {v.x, v.y, 0.0f, 0.0f});
}

void InputScrollWheel::OnDrag(engine::PointerEventData& e) { PostValue(InputState::Input, e.delta); }

void InputScrollWheel::Release() { PostValue(InputState::Release, engine::Vec2{}); }

void InputScrollWheel::PostValue(InputState state, engine::Vec2 d) {
    engine::Vec2 g;
    switch (axis) {
    case AxisOptions::Vertical:
        InputBase::PostValue(state, d.y * sensitivity.y);
        g = {0.0f, -d.y};
        break;
    case AxisOptions::Horizontal:
        InputBase::PostValue(state, d.x * sensitivity.x);
        g = {-d.x, 0.0f};
        break;
    case AxisOptions::Both:
        // The InputBase qualifier is needed: with a Vec2, an unqualified call would pick this same
        // method and recurse without end.
        InputBase::PostValue(state, engine::Vec2{d.x * sensitivity.x, d.y * sensitivity.y});
        g = {-d.x, -d.y};
        break;
    }
    SetGraphicValue(currentValue + Shrink(g));
    UpdateImage(currentValue);
}

} // namespace TesselInput
