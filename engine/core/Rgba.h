#pragma once
// Colours: Rgba holds four floats in 0..1, Rgba8 four bytes.

#include <cstdint>
#include <span>

namespace engine {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
    static constexpr Rgba Magenta() { return {1, 0, 1, 1}; }
    static constexpr Rgba Lerp(Rgba x, Rgba y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

// A float channel stored as an unsigned byte: clamped to 0..1, scaled by 255, halves to even
// (NaN becomes 0).
std::uint8_t ToUnorm8(float channel);
// The same for a whole array, four channels at a time; out.size() must equal in.size().
void ToUnorm8(std::span<const float> in, std::span<std::uint8_t> out);
Rgba8 ToRgba8(Rgba colour);
constexpr Rgba ToRgba(Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

} // namespace engine
