/*
 * Makes the four direction children and re-applies changed settings to them by position.
 */
#include "tesselinput/InputJoystickFourDirect.h"

namespace TesselInput {

void InputJoystickFourDirect::OnCreate() {
    // OnValidate picks the children by index in this order, so change both together.
    SetInputs({AddDirect(upKey, {0, 1}), AddDirect(downKey, {0, -1}), AddDirect(leftKey, {-1, 0}), AddDirect(rightKey, {1, 0})});
}

void InputJoystickFourDirect::OnValidate() {
    if (!InputsMade()) return;
    UpdateDirect(Inputs()[0].Get(), upKey, threshold);
    UpdateDirect(Inputs()[1].Get(), downKey, threshold);
    UpdateDirect(Inputs()[2].Get(), leftKey, threshold);
    UpdateDirect(Inputs()[3].Get(), rightKey, threshold);
}

} // namespace TesselInput
