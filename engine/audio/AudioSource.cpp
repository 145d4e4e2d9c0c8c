#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioDevice::Current().PlayOneShot(clip, volume * volumeScale, pitch);
}

} // namespace engine
