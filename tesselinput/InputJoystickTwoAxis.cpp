/*
 * Makes one vertical and one horizontal child axis, then re-applies changed keys and threshold to
 * them in that same order.
 */
#include "tesselinput/InputJoystickTwoAxis.h"

namespace TesselInput {

void InputJoystickTwoAxis::OnCreate() { SetInputs({AddAxis(verticalKey, {0, 1}), AddAxis(horizontalKey, {1, 0})}); }

void InputJoystickTwoAxis::OnValidate() {
    if (!InputsMade()) return;
    UpdateAxis(Inputs()[0].Get(), verticalKey, threshold);
    UpdateAxis(Inputs()[1].Get(), horizontalKey, threshold);
}

} // namespace TesselInput
