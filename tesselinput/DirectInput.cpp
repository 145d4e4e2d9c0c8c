/*
 * Posts the stick's share along one direction; at a right angle or beyond, integer 0.
 */
#include "tesselinput/DirectInput.h"

#include <cstdint>

namespace TesselInput {

void DirectInput::PostShare(engine::Vec2 input) {
    const float d = input.x * direct.x + input.y * direct.y;
    if (d > 0)
        PostValue(InputState::Input, d * Threshold());
    else
        PostValue(InputState::Input, std::int32_t(0));
}

} // namespace TesselInput
