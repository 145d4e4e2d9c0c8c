#pragma once
// Where sounds go: one device per program, reached through AudioDevice::Current().
//
// Back ends, one file each:
//   SilentAudioDevice     plays nothing; the default until a program installs another
//   RecordingAudioDevice  keeps a list of what it was asked to play (tests)
//   OpenAlDevice          OpenAL Soft: the sound card, else OpenAL's null output (one log line),
//                         or a loopback device rendered on request (tests of the real mixer)
// A device never fails its callers: what it cannot do it skips.
//
// The master gain (the game's volume and mute) belongs to the process, not to a device: it
// scales every sound, those already playing included, and a device installed later takes it too.

#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` once at `volume` (0..1, more is clamped by the back end) and `pitch` (1: as
    // recorded; 2: an octave up and twice as fast). Sounds already playing go on.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) = 0;
    // Stops every sound.
    virtual void StopAll() = 0;
    // How many sounds are playing now.
    virtual int PlayingCount() const = 0;

    // Applies the master gain to every sound of this device, playing or to come.
    virtual void ApplyMasterGain(float gain) = 0;

    // The device in use (a SilentAudioDevice until one is installed).
    static AudioDevice& Current();
    // Makes `device` current and returns the previous one (null restores the silent default).
    static std::unique_ptr<AudioDevice> Install(std::unique_ptr<AudioDevice> device);
    // The gain every sound is scaled by (0 silent, 1 as played, the default); clamped to 0..1
    // and applied at once to the current device.
    static void SetMasterGain(float gain);
    static float MasterGain();
};

class SilentAudioDevice final : public AudioDevice {
public:
    void PlayOneShot(const std::shared_ptr<const AudioClip>&, float, float) override {}
    void StopAll() override {}
    int PlayingCount() const override { return 0; }
    void ApplyMasterGain(float) override {}
};

} // namespace engine
