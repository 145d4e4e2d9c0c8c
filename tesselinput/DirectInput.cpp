#include "tesselinput/DirectInput.h"

#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace TesselInput {

void DirectInput::SetDirect(engine::Vec2 v) { direct = v.Normalized(); }

void DirectInput::UpdateValue(engine::Vec2 input) {
    if (!Owner().ActiveInHierarchy()) return;
    const float d = input.x * direct.x + input.y * direct.y;
    if (d > 0)
        PostValue(InputState::Input, d * threshold);
    else
        PostValue(InputState::Input, std::int32_t(0));
}

void DirectInput::Release() { PostValue(InputState::Release, std::int32_t(0)); }

} // namespace TesselInput
