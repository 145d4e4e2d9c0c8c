/*
 * Checks that converting an array of floats to bytes gives the same result as clamping each value
 * to 0..1, scaling by 255 and rounding half to even.
 */
#include "engine/core/Rgba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(Rgba, ArrayConversionToBytesEqualsTheScalarRoundingForEveryStep) {
    // Every half step of 1/255 (the rounding boundaries), their neighbours, and the odd values.
    std::vector<float> in;
    // Odd i lands on a rounding boundary: 255 / 510 * 255 = 127.5. Even i gives a whole byte
    // value.
    for (int i = 0; i <= 510; ++i) {
        const float v = float(i) / 510.0f;
        in.push_back(v);
        in.push_back(std::nextafter(v, 2.0f));
        in.push_back(std::nextafter(v, -1.0f));
    }
    for (float odd : {-0.0f, -1.0f, 1.0f, 2.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 127.5f / 255.0f})
        in.push_back(odd);
    std::vector<std::uint8_t> out(in.size());
    engine::ToUnorm8(in, out);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float c = std::isnan(in[i]) ? 0.0f : std::fmin(std::fmax(in[i], 0.0f), 1.0f);
        // nearbyint follows the current rounding mode, which is half to even unless a program
        // changes it.
        ASSERT_EQ(int(out[i]), int(std::nearbyint(c * 255.0f))) << "value " << in[i];
    }
    EXPECT_EQ(engine::ToUnorm8(0.5f), 128) << "127.5 rounds to the even 128";
    EXPECT_EQ(engine::ToUnorm8(1.5f / 255.0f), 2) << "1.5 rounds to the even 2";
    EXPECT_EQ(engine::ToUnorm8(2.5f / 255.0f), 2) << "2.5 rounds to the even 2";
}
