#include "engine/core/Rgba.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t ToUnorm8(float channel) {
    // NaN compares false everywhere, so it ends as 0 through the clamp's first test.
    float c = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
}

Rgba8 ToRgba8(Rgba colour) {
    return {ToUnorm8(colour.r), ToUnorm8(colour.g), ToUnorm8(colour.b), ToUnorm8(colour.a)};
}

} // namespace engine
