#pragma once
// The base of the inputs that a joystick makes as children to post for it (AxisInput,
// DirectInput): a key and a threshold that the joystick sets, a stick value handed in through
// UpdateValue, and a release that posts the integer 0 on every call. Each subclass has its own
// direction and turns the stick value into its own value in PostShare.

#include "engine/core/Vec2.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class JoystickChildInput : public InputBase {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    float Threshold() const { return threshold; }
    void SetThreshold(float v) { threshold = v; }

    // Posts this input's share of the stick value, when the object is active in the hierarchy.
    void UpdateValue(engine::Vec2 input);
    void Release() override;

protected:
    // Posts (Input, the value for this stick value).
    virtual void PostShare(engine::Vec2 input) = 0;

private:
    std::string key;
    float threshold = 0.0f;
};

} // namespace TesselInput
