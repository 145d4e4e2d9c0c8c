#pragma once
// One axis of a two-axis joystick (a child object the joystick makes): projects the stick value
// on its positive axis and posts Threshold x the projection as a signed float. Its key is set by
// the joystick. Release posts the integer 0 on every call.

#include "engine/core/Vec2.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class AxisInput : public InputBase {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    engine::Vec2 PositiveAxis() const { return positiveAxis; }
    // Stored normalised ((0, 0) for lengths up to 1e-5).
    void SetPositiveAxis(engine::Vec2 v);
    float Threshold() const { return threshold; }
    void SetThreshold(float v) { threshold = v; }

    // Posts the projection of the stick value, when the object is active in the hierarchy.
    void UpdateValue(engine::Vec2 input);
    void Release() override;

private:
    std::string key;
    engine::Vec2 positiveAxis;
    float threshold = 0.0f;
};

} // namespace TesselInput
