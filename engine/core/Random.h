#pragma once
// Pseudo-random numbers: a seedable generator, so a test can replay a sequence, and one shared
// instance for game code that does not care.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine(seed) {}

    void Seed(std::uint32_t seed) { engine.seed(seed); }
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max]; min when max <= min.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    // The generator shared by the whole program (seeded from the clock at start-up).
    static Random& Shared();

private:
    std::mt19937 engine;
};

} // namespace engine
