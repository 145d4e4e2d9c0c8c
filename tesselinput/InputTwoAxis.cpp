#include "tesselinput/InputTwoAxis.h"

namespace TesselInput {

InputValue InputTwoAxis::Posted(engine::Vec2 sum) const {
    // Normalised: diagonal buttons give a unit vector, not a longer one.
    const float length = sum.Magnitude();
    return length > 0.00001f ? engine::Vec2{sum.x / length, sum.y / length} : engine::Vec2{};
}

} // namespace TesselInput
