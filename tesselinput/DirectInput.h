#pragma once
// One direction of a four-direction joystick (a child object the joystick makes): posts the
// stick value's positive share along its direction times Threshold as a float, or the integer 0
// when the stick points away (never a negative float). Its key is set by the joystick. Release
// posts the integer 0 on every call.

#include "engine/core/Vec2.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class DirectInput : public InputBase {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    engine::Vec2 Direct() const { return direct; }
    // Stored normalised ((0, 0) for lengths up to 1e-5).
    void SetDirect(engine::Vec2 v);
    float Threshold() const { return threshold; }
    void SetThreshold(float v) { threshold = v; }

    // Posts the share of the stick value, when the object is active in the hierarchy.
    void UpdateValue(engine::Vec2 input);
    void Release() override;

private:
    std::string key;
    engine::Vec2 direct;
    float threshold = 0.0f;
};

} // namespace TesselInput
