#pragma once
// One axis of a two-axis joystick (a child object the joystick makes): projects the stick value
// on its positive axis and posts Threshold x the projection as a signed float. Its key is set by
// the joystick. Release posts the integer 0 on every call.

#include "engine/core/Vec2.h"
#include "tesselinput/JoystickChildInput.h"

namespace TesselInput {

class AxisInput : public JoystickChildInput {
public:
    engine::Vec2 PositiveAxis() const { return positiveAxis; }
    // Stored normalised ((0, 0) for lengths up to 1e-5).
    void SetPositiveAxis(engine::Vec2 v) { positiveAxis = v.Normalized(); }

protected:
    void PostShare(engine::Vec2 input) override;

private:
    engine::Vec2 positiveAxis;
};

} // namespace TesselInput
