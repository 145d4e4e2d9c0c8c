// The committed sound effects (tools/soundgen writes them): present, of a sensible length, not
// clipped, without DC offset, and starting and ending at silence so they do not click.

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

TEST(SoundAssets, EveryClipHasASensibleLengthNoClippingNoDcAndSilentEnds) {
    struct Row {
        const char* path;
        float minSeconds, maxSeconds;
    };
    // Each row holds the shortest and longest length accepted, in seconds, both ends included.
    const Row rows[] = {{"Sounds/Place", 0.15f, 0.3f},   {"Sounds/Capture", 0.2f, 0.6f}, {"Sounds/Skip", 0.15f, 0.5f},
                        {"Sounds/Click", 0.02f, 0.1f},   {"Sounds/Refused", 0.1f, 0.3f}};
    for (const Row& r : rows) {
        auto clip = engine::Resources::Load<engine::AudioClip>(r.path);
        // An ASSERT, because the lines below dereference the clip; a missing one ends the test
        // before the later rows.
        ASSERT_NE(clip, nullptr) << r.path;
        EXPECT_EQ(clip->Channels(), 1) << r.path;
        EXPECT_EQ(clip->SampleRate(), 44100) << r.path;
        EXPECT_GE(clip->LengthSeconds(), r.minSeconds) << r.path;
        EXPECT_LE(clip->LengthSeconds(), r.maxSeconds) << r.path;
        const auto& s = clip->Samples();
        int peak = 0;
        double sum = 0;
        for (std::int16_t v : s) {
            // The absolute value is taken as an int, so a sample of -32768 gives 32768, which 16
            // bits cannot hold, and counts as clipped.
            peak = std::max(peak, std::abs(int(v)));
            sum += v;
        }
        EXPECT_LT(peak, 32000) << r.path << ": clipped";
        EXPECT_GT(peak, 3000) << r.path << ": too quiet to hear";
        // The mean may lie up to half a percent of full scale from zero: 0.005 * 32767 is about
        // 164.
        EXPECT_LT(std::abs(sum / double(s.size())), 0.005 * 32767) << r.path << ": DC offset";
        EXPECT_LE(std::abs(int(s.front())), 16) << r.path << ": starts with a click";
        EXPECT_LE(std::abs(int(s.back())), 16) << r.path << ": ends with a click";
    }
}
