// Byte conversion of colours; the array form is a Highway kernel, compiled once per vector target
// (this file is included again by hwy/foreach_target.h for each).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/Rgba.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/core/Rgba.h"

HWY_BEFORE_NAMESPACE();
namespace engine::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Clamped to 0..1 (NaN to 0), times 255, rounded to the nearest integer with halves to even.
// Adding 1.5 * 2^23 leaves no fraction bits, so the addition itself rounds exactly as nearbyint
// does, and the integer lands in the low byte of the sum's bit pattern. Returns how many values
// it converted (whole vectors only).
std::size_t ToUnorm8Lanes(const float* in, std::uint8_t* out, std::size_t count) {
    const hn::ScalableTag<float> d; // any lane count: the caller converts the rest one by one
    const hn::RebindToSigned<decltype(d)> di;
    const hn::Rebind<std::uint8_t, decltype(di)> du8;
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0f);
    const auto scale = hn::Set(d, 255.0f);
    const auto magic = hn::Set(d, 12582912.0f);
    const auto low = hn::Set(di, 0xFF);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        auto v = hn::LoadU(d, in + i);
        v = hn::Min(hn::IfThenElseZero(hn::Gt(v, zero), v), one);
        const auto bits = hn::And(hn::BitCast(di, hn::Add(hn::Mul(v, scale), magic)), low);
        hn::StoreU(hn::DemoteTo(du8, bits), du8, out + i);
    }
    return i;
}

} // namespace engine::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "engine/core/SimdDispatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t ToUnorm8(float channel) {
    // NaN compares false everywhere, so it ends as 0 through the clamp's first test.
    float c = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
}

TESSEL_SIMD_EXPORT(ToUnorm8Lanes);

void ToUnorm8(std::span<const float> in, std::span<std::uint8_t> out) {
    std::size_t i = TESSEL_SIMD_CALL(ToUnorm8Lanes)(in.data(), out.data(), in.size());
    for (; i < in.size(); ++i) out[i] = ToUnorm8(in[i]);
}

Rgba8 ToRgba8(Rgba colour) {
    return {ToUnorm8(colour.r), ToUnorm8(colour.g), ToUnorm8(colour.b), ToUnorm8(colour.a)};
}

} // namespace engine
#endif
