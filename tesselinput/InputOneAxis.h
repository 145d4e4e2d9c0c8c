#pragma once
// A float axis made of on-screen buttons (default key "Move"): each held ButtonInput adds its
// direction, and every frame while a button is held the sum is posted (unclamped) and reset; the
// key reads as pressed exactly while a button is held. Release posts 0 on every call.
// ButtonAxisBase.h holds what it shares with InputTwoAxis.

#include "tesselinput/ButtonAxisBase.h"

namespace TesselInput {

class InputOneAxis : public ButtonAxisBase<float> {
public:
    using ButtonAxisBase::ButtonAxisBase;

protected:
    InputValue Posted(float sum) const override { return sum; }
};

} // namespace TesselInput
