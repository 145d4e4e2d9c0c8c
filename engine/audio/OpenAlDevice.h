#pragma once
// The real audio device, on OpenAL Soft. Opening never fails and never blocks: without a sound
// card (or without a working default device) it falls back to OpenAL's null output and logs one
// information line saying so; if even that fails, sounds are skipped.
//
// One-shots play on a small pool of OpenAL sources (the oldest is reused when all are busy);
// clips are uploaded once per clip and kept as long as the clip lives.
//
// The loopback form (ALC_SOFT_loopback) opens no device at all and mixes only when asked:
// RenderLoopback fills a buffer with what the device would play, for tests of the mixer path.

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlDevice final : public AudioDevice {
public:
    enum class Output { Default, Null, Loopback, None };

    // The default device, else the null output (logged once), else no output at all.
    static std::unique_ptr<OpenAlDevice> Open();
    // A loopback device mixing 16-bit stereo at `sampleRate` on request; null if unsupported.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate = 44100);

    ~OpenAlDevice() override;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) override;
    void StopAll() override;
    int PlayingCount() const override;
    // The listener's gain: every source of the context at once.
    void ApplyMasterGain(float gain) override;

    Output GetOutput() const;
    // The output's name as OpenAL tells it ("" with no output).
    std::string DeviceName() const;
    // Loopback only: mixes `frames` stereo frames into `out` (16-bit interleaved).
    bool RenderLoopback(int frames, std::vector<std::int16_t>& out);

    struct Impl;

private:
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace engine
