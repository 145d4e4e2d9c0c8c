/*
 * Writes down the name, volume and pitch of each non-null clip, unclamped, instead of playing it.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void RecordingAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
    if (clip) played.push_back({clip->Name(), volume, pitch});
}

RecordingAudioDevice* RecordingAudioDevice::InstallNew() {
    auto device = std::make_unique<RecordingAudioDevice>();
    // Install takes ownership, so this pointer is good only while the device lives.
    RecordingAudioDevice* raw = device.get();
    AudioDevice::Install(std::move(device));
    return raw;
}

} // namespace engine
