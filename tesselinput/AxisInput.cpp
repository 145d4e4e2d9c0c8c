#include "tesselinput/AxisInput.h"

#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace TesselInput {

void AxisInput::SetPositiveAxis(engine::Vec2 v) { positiveAxis = v.Normalized(); }

void AxisInput::UpdateValue(engine::Vec2 input) {
    if (!Owner().ActiveInHierarchy()) return;
    PostValue(InputState::Input, threshold * (input.x * positiveAxis.x + input.y * positiveAxis.y));
}

void AxisInput::Release() { PostValue(InputState::Release, std::int32_t(0)); }

} // namespace TesselInput
