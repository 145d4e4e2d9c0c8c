#pragma once
// A virtual joystick that posts through four child DirectInput components, one per direction
// (default keys "Up", "Down", "Left", "Right"), each its positive share of the stick value times
// threshold (default 0.70710677, 1/sqrt 2). See ChildInputJoystick.h for how it hands the stick
// value to the children, JoystickBase.h for the settings and pointer handling.

#include "tesselinput/ChildInputJoystick.h"
#include "tesselinput/DirectInput.h"

#include <string>

namespace TesselInput {

class InputJoystickFourDirect : public ChildInputJoystick<DirectInput, 4, &DirectInput::SetDirect> {
public:
    // Keys and threshold as set before creation (the children take them when they are made).
    std::string upKey = "Up";
    std::string downKey = "Down";
    std::string leftKey = "Left";
    std::string rightKey = "Right";
    float threshold = 0.70710677f;

    // Inputs() holds the children in the order up, down, left, right.
    DirectInput* AddDirect(const std::string& key, engine::Vec2 direct) { return AddChild(key, direct, threshold); }
    static DirectInput* UpdateDirect(DirectInput* input, const std::string& key, float threshold) {
        return UpdateChild(input, key, threshold);
    }
    // The editor's hook after settings changed: re-applies keys and threshold to the children.
    void OnValidate();

protected:
    void OnCreate() override;
};

} // namespace TesselInput
