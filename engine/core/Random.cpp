#include "engine/core/Random.h"

#include <chrono>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // Build the float from 24 random bits so the result does not depend on the library's
    // distribution code and both ends can be reached.
    const std::uint32_t bits = engine() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

Random& Random::Shared() {
    static Random shared(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

} // namespace engine
