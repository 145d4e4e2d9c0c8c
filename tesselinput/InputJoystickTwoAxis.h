#pragma once
// A virtual joystick that posts through two child AxisInput components (default keys "Vertical"
// and "Horizontal"), each the stick value projected on its axis times threshold (default 1), a
// signed float. See ChildInputJoystick.h for how it hands the stick value to the children,
// JoystickBase.h for the settings and pointer handling.

#include "tesselinput/AxisInput.h"
#include "tesselinput/ChildInputJoystick.h"

#include <string>

namespace TesselInput {

class InputJoystickTwoAxis : public ChildInputJoystick<AxisInput, 2, &AxisInput::SetPositiveAxis> {
public:
    // Keys and threshold as set before creation (the children take them when they are made).
    std::string verticalKey = "Vertical";
    std::string horizontalKey = "Horizontal";
    float threshold = 1.0f;

    // Inputs() holds the children in the order vertical, horizontal.
    AxisInput* AddAxis(const std::string& key, engine::Vec2 direct) { return AddChild(key, direct, threshold); }
    static AxisInput* UpdateAxis(AxisInput* input, const std::string& key, float threshold) {
        return UpdateChild(input, key, threshold);
    }
    // Re-applies the current keys and threshold to the children.
    void OnValidate();

protected:
    void OnCreate() override;
};

} // namespace TesselInput
