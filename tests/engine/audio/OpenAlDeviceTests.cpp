#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using engine::AudioClip;
using engine::OpenAlDevice;

namespace {

// A tone of `frames` mono frames at 44.1 kHz, amplitude 0.5.
std::shared_ptr<const AudioClip> Tone(int frames, float hz = 441.0f) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[std::size_t(i)] = std::int16_t(std::lround(16384 * std::sin(6.2831853 * hz * i / 44100.0)));
    return std::make_shared<AudioClip>("Sounds/Tone", 44100, 1, std::move(s));
}

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

} // namespace

TEST(OpenAlDevice, LoopbackMixesAOneShotAtItsVolumeUntilItEnds) {
    auto device = OpenAlDevice::OpenLoopback(44100);
    ASSERT_NE(device, nullptr) << "OpenAL Soft offers ALC_SOFT_loopback";
    EXPECT_EQ(device->GetOutput(), OpenAlDevice::Output::Loopback);
    std::vector<std::int16_t> out;
    ASSERT_TRUE(device->RenderLoopback(512, out));
    EXPECT_LE(Peak(out), 2) << "silence (dither at most) before anything plays";

    device->PlayOneShot(Tone(4410), 1.0f, 1.0f);
    EXPECT_EQ(device->PlayingCount(), 1);
    device->RenderLoopback(2048, out);
    const int loud = Peak(out);
    EXPECT_GT(loud, 4000) << "the tone reaches the mix";

    device->PlayOneShot(Tone(4410), 0.25f, 1.0f);
    EXPECT_EQ(device->PlayingCount(), 2) << "a one-shot does not cut the one playing";
    device->StopAll();
    device->RenderLoopback(1024, out); // the stopped sounds fade out
    EXPECT_EQ(device->PlayingCount(), 0);
    device->PlayOneShot(Tone(4410), 0.25f, 1.0f);
    device->RenderLoopback(2048, out);
    EXPECT_NEAR(Peak(out), loud / 4, loud / 20) << "a quarter of the volume, a quarter of the amplitude (loud " << loud << ")";

    device->RenderLoopback(8192, out);
    EXPECT_EQ(device->PlayingCount(), 0) << "a 0.1 s clip has ended after 0.2 s of mixing";
}

TEST(OpenAlDevice, TheMasterGainScalesASoundAlreadyPlayingAndOneInstalledLater) {
    auto opened = OpenAlDevice::OpenLoopback(44100);
    ASSERT_NE(opened, nullptr);
    OpenAlDevice* device = opened.get();
    engine::AudioDevice::Install(std::move(opened));
    std::vector<std::int16_t> out;
    device->PlayOneShot(Tone(44100), 1.0f, 1.0f);
    device->RenderLoopback(2048, out);
    const int loud = Peak(out);
    ASSERT_GT(loud, 4000);
    engine::AudioDevice::SetMasterGain(0.5f);
    device->RenderLoopback(4096, out); // the mixer glides to a new gain over a few updates
    device->RenderLoopback(2048, out);
    EXPECT_NEAR(Peak(out), loud / 2, loud / 20) << "half the gain on the sound that plays on (loud " << loud << ")";
    engine::AudioDevice::SetMasterGain(0.0f);
    device->RenderLoopback(4096, out);
    device->RenderLoopback(2048, out);
    EXPECT_LE(Peak(out), 2) << "muted: silence while the sound still plays";
    EXPECT_EQ(device->PlayingCount(), 1);

    auto later = OpenAlDevice::OpenLoopback(44100);
    OpenAlDevice* second = later.get();
    engine::AudioDevice::Install(std::move(later)); // the first device goes
    second->PlayOneShot(Tone(44100), 1.0f, 1.0f);
    second->RenderLoopback(2048, out);
    EXPECT_LE(Peak(out), 2) << "a device installed later is muted too";
    engine::AudioDevice::Install(nullptr);
    engine::AudioDevice::SetMasterGain(1.0f);
}

TEST(OpenAlDevice, PitchTwoPlaysTheClipInHalfTheTime) {
    auto device = OpenAlDevice::OpenLoopback(44100);
    ASSERT_NE(device, nullptr);
    std::vector<std::int16_t> out;
    device->PlayOneShot(Tone(4410), 1.0f, 2.0f);
    device->RenderLoopback(2400, out); // 54 ms: past the half, short of the whole
    EXPECT_EQ(device->PlayingCount(), 0) << "0.1 s at pitch 2 lasts 0.05 s";
    device->PlayOneShot(Tone(4410), 1.0f, 1.0f);
    device->RenderLoopback(2400, out);
    EXPECT_EQ(device->PlayingCount(), 1) << "at pitch 1 it still plays";
}

TEST(OpenAlDevice, OpensWithoutASoundCardAndPlaysWithoutFailing) {
    auto device = OpenAlDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device->GetOutput(), OpenAlDevice::Output::Loopback);
    device->PlayOneShot(Tone(441), 1.0f, 1.0f);
    device->PlayOneShot(nullptr, 1.0f, 1.0f);
    device->StopAll();
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST(AudioSource, PlaysOneShotsOnTheCurrentDeviceAtItsVolumeAndPitch) {
    auto* rec = engine::RecordingAudioDevice::InstallNew();
    engine::World world;
    auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.SetVolume(0.5f);
    source.SetPitch(1.25f);
    source.PlayOneShot(Tone(10), 0.8f);
    source.PlayOneShot(nullptr);
    ASSERT_EQ(rec->Played().size(), 1u) << "a null clip plays nothing";
    EXPECT_EQ(rec->Played()[0].clip, "Sounds/Tone");
    EXPECT_FLOAT_EQ(rec->Played()[0].volume, 0.4f);
    EXPECT_EQ(rec->Played()[0].pitch, 1.25f);
    engine::AudioDevice::Install(nullptr);
}
