#pragma once
// An audio source on a scene object: plays clips on the current AudioDevice as one-shots that do
// not cut the sounds already playing. Its volume scales every one-shot; its pitch stays set for
// the next sounds until changed.

#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }

    // Plays `clip` once at Volume() * volumeScale and Pitch(); a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    std::string ClassName() const override { return "AudioSource"; }

private:
    float volume = 1.0f;
    float pitch = 1.0f;
};

} // namespace engine
