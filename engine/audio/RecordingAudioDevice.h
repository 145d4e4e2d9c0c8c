#pragma once
// A device for tests: records every one-shot it is asked to play, in order, and plays nothing.
//
//   auto* rec = engine::RecordingAudioDevice::InstallNew();   // current until replaced
//   ... ; EXPECT_EQ(rec->Played().at(0).clip, "Sounds/Place");

#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
public:
    struct Play {
        std::string clip; // the clip's name (its resource path)
        float volume = 0.0f;
        float pitch = 0.0f;
    };

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) override;
    void StopAll() override {}
    int PlayingCount() const override { return 0; }
    void ApplyMasterGain(float gain) override { masterGain = gain; }
    // The master gain last applied to this device.
    float AppliedMasterGain() const { return masterGain; }

    const std::vector<Play>& Played() const { return played; }
    void Clear() { played.clear(); }

    // Installs a new recording device as the current one and returns it.
    static RecordingAudioDevice* InstallNew();

private:
    std::vector<Play> played;
    float masterGain = 1.0f;
};

} // namespace engine
