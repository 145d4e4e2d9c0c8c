#pragma once
// Two axes made of on-screen buttons (default key "Move"): each held ButtonInput adds its
// direction, and every frame while a button is held the sum is posted normalised (a Vec2; (0, 0)
// for a sum no longer than 1e-5) and reset; the key reads as pressed exactly while a button is
// held. Release posts (0, 0) on every call.
// ButtonAxisBase.h holds what it shares with InputOneAxis.

#include "engine/core/Vec2.h"
#include "tesselinput/ButtonAxisBase.h"

namespace TesselInput {

class InputTwoAxis : public ButtonAxisBase<engine::Vec2> {
public:
    using ButtonAxisBase::ButtonAxisBase;

protected:
    InputValue Posted(engine::Vec2 sum) const override;
};

} // namespace TesselInput
