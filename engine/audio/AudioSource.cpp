#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioDevice::Current().PlayOneShot(clip, volume * volumeScale, pitch);
    // What the sound goes with is on screen now: keep the frames coming while it plays.
    if (pitch > 0.0f) World().KeepFramesActive(clip->LengthSeconds() / pitch);
}

} // namespace engine
