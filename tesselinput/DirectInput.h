#pragma once
// One direction of a four-direction joystick (a child object the joystick makes): posts the
// stick value's positive share along its direction times Threshold as a float, or the integer 0
// when the stick points away (never a negative float). Its key is set by the joystick. Release
// posts the integer 0 on every call.

#include "engine/core/Vec2.h"
#include "tesselinput/JoystickChildInput.h"

namespace TesselInput {

class DirectInput : public JoystickChildInput {
public:
    engine::Vec2 Direct() const { return direct; }
    // Stored normalised ((0, 0) for lengths up to 1e-5).
    void SetDirect(engine::Vec2 v) { direct = v.Normalized(); }

protected:
    void PostShare(engine::Vec2 input) override;

private:
    engine::Vec2 direct;
};

} // namespace TesselInput
