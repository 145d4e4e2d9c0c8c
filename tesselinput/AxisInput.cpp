#include "tesselinput/AxisInput.h"

namespace TesselInput {

// The sign follows the side: axis (1, 0), stick (-0.5, 0.2) and threshold 2 post -1.
void AxisInput::PostShare(engine::Vec2 input) {
    PostValue(InputState::Input, Threshold() * (input.x * positiveAxis.x + input.y * positiveAxis.y));
}

} // namespace TesselInput
