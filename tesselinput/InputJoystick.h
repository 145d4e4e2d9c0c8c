#pragma once
// A virtual joystick that posts its stick value as one Vec2 under its key (default "Move"),
// every late update while a pointer holds it, and a release of (0, 0) when let go. The posted
// value is never snapped; snapping affects only Horizontal, Vertical and Direction.
//
// Set-up: the control's own rectangle takes the pointer (give it a raycast-target graphic); the
// background (whose half size is the radius) and the handle are rectangles given with
// SetBackground and SetHandle. See JoystickCore.h for the geometry, JoystickBase.h for the
// settings and pointer handling it shares with the other joysticks.

#include "tesselinput/InputBase.h"
#include "tesselinput/JoystickBase.h"

#include <string>

namespace TesselInput {

class InputJoystick : public JoystickBase<InputBase> {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    // The InputBase contract: posts (Release, (0, 0)) if the stick was held.
    using JoystickBase::Release;

protected:
    void SendValue(InputState state, engine::Vec2 value) override { PostValue(state, value); }

private:
    std::string key = "Move";
};

} // namespace TesselInput
