/*
 * Passes stick values on to the subclass's PostShare only while the object is active; releases
 * skip that check.
 */
#include "tesselinput/JoystickChildInput.h"

#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace TesselInput {

void JoystickChildInput::UpdateValue(engine::Vec2 input) {
    if (!Owner().ActiveInHierarchy()) return;
    PostShare(input);
}

void JoystickChildInput::Release() { PostValue(InputState::Release, std::int32_t(0)); }

} // namespace TesselInput
