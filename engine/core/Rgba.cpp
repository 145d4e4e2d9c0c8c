#include "engine/core/Rgba.h"

#include "engine/core/CpuFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

std::uint8_t ToUnorm8(float channel) {
    // NaN compares false everywhere, so it ends as 0 through the clamp's first test.
    float c = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Eight lanes for processors with AVX2: the same clamp and rounding, 32 values a step.
__attribute__((target("avx2"), always_inline)) inline __m256i Unorm8Bits(const float* p) {
    __m256 v = _mm256_loadu_ps(p);
    v = _mm256_and_ps(v, _mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GT_OQ)); // NaN and negatives become 0
    v = _mm256_min_ps(v, _mm256_set1_ps(1.0f));
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(v, _mm256_set1_ps(255.0f)), _mm256_set1_ps(12582912.0f));
    return _mm256_and_si256(_mm256_castps_si256(sum), _mm256_set1_epi32(0xFF));
}

__attribute__((target("avx2"))) std::size_t ToUnorm8Avx2(const float* in, std::uint8_t* out, std::size_t count) {
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i ab = _mm256_packs_epi32(Unorm8Bits(in + i), Unorm8Bits(in + i + 8));
        const __m256i cd = _mm256_packs_epi32(Unorm8Bits(in + i + 16), Unorm8Bits(in + i + 24));
        // The packs work within 128-bit halves; put the eight groups of four back in order.
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
    }
    return i;
}

#endif

} // namespace

void ToUnorm8(std::span<const float> in, std::span<std::uint8_t> out) {
    typedef float F4 __attribute__((vector_size(16)));
    typedef std::int32_t I4 __attribute__((vector_size(16)));
    // Adding 1.5 * 2^23 leaves no fraction bits, so the addition itself rounds to the nearest
    // integer with halves to even, exactly as nearbyint does, and the integer lands in the low
    // byte of the sum's bit pattern.
    const F4 magic = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
    const F4 zero = {0, 0, 0, 0};
    const F4 one = {1, 1, 1, 1};
    const F4 scale = {255, 255, 255, 255};
    auto bits = [&](const float* p) {
        F4 v;
        std::memcpy(&v, p, sizeof v);
        v = v > zero ? v : zero; // NaN fails the test and becomes 0
        v = v < one ? v : one;
        return reinterpret_cast<I4>(v * scale + magic) & 0xFF;
    };
    std::size_t i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (CpuFeatures::HasAvx2()) i = ToUnorm8Avx2(in.data(), out.data(), in.size());
#endif
#if defined(__SSE2__)
    for (; i + 16 <= in.size(); i += 16) {
        const __m128i a = reinterpret_cast<__m128i>(bits(in.data() + i));
        const __m128i b = reinterpret_cast<__m128i>(bits(in.data() + i + 4));
        const __m128i c = reinterpret_cast<__m128i>(bits(in.data() + i + 8));
        const __m128i d = reinterpret_cast<__m128i>(bits(in.data() + i + 12));
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), packed);
    }
#endif
    for (; i + 4 <= in.size(); i += 4) {
        const I4 n = bits(in.data() + i);
        for (int k = 0; k < 4; ++k) out[i + std::size_t(k)] = std::uint8_t(n[k]);
    }
    for (; i < in.size(); ++i) out[i] = ToUnorm8(in[i]);
}

Rgba8 ToRgba8(Rgba colour) {
    return {ToUnorm8(colour.r), ToUnorm8(colour.g), ToUnorm8(colour.b), ToUnorm8(colour.a)};
}

} // namespace engine
