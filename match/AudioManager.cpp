/*
 * Keeps one sound player alive across scenes and sends its clips through one audio source.
 * OnCreate decides whether this component becomes the instance, and only then finds its source and
 * loads the clips. The named play methods all end in PlaySfx, which sets the pitch afresh for each
 * sound because the source is shared.
 */
#include "match/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {
namespace {

// A function-local static is constructed on first use, so it doesn't depend on the initialisation
// order of other files' statics.
engine::Ref<AudioManager>& TheInstance() {
    static engine::Ref<AudioManager> instance;
    return instance;
}

} // namespace

AudioManager* AudioManager::Instance() { return TheInstance().Get(); }

AudioManager& AudioManager::EnsureInstance(engine::World& world) {
    if (AudioManager* live = Instance()) return *live;
    return world.CreateObject(ObjectName).AddComponent<AudioManager>();
}

void AudioManager::OnCreate() {
    if (AudioManager* live = Instance(); live && live != this) {
        // Returns before the instance is claimed or a clip is loaded, so the live player stays
        // untouched.
        World().Destroy(Owner());
        return;
    }
    TheInstance() = this;
    Owner().SetSurvivesSceneLoad();
    engine::AudioSource* source = Owner().GetComponent<engine::AudioSource>();
    sfxSource = source ? source : &Owner().AddComponent<engine::AudioSource>();

    using engine::Resources;
    placeClip = Resources::Load<engine::AudioClip>(PlaceSoundPath);
    captureClip = Resources::Load<engine::AudioClip>(CaptureSoundPath);
    skipClip = Resources::Load<engine::AudioClip>(SkipSoundPath);
    clickClip = Resources::Load<engine::AudioClip>(ClickSoundPath);
    refusedClip = Resources::Load<engine::AudioClip>(RefusedSoundPath);
    if (!placeClip) engine::Log::Warning("AudioManager: Place sound not found at 'Sounds/Place'");
    if (!captureClip) engine::Log::Warning("AudioManager: Capture sound not found at 'Sounds/Capture'");
    if (!skipClip) engine::Log::Warning("AudioManager: Skip sound not found at 'Sounds/Skip'");
    if (!clickClip) engine::Log::Warning("AudioManager: Click sound not found at 'Sounds/Click'");
}

void AudioManager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the first player.
    if (Instance() == this) TheInstance() = nullptr;
}

void AudioManager::PlaySfx(const ClipPtr& clip, float volume, float pitchVariance) {
    engine::AudioSource* source = sfxSource.Get();
    if (!clip || !source) return;
    float pitch = 1.0f;
    // A variance of 0.05 gives pitches from 0.95 to 1.05; r = -0.5 gives 0.975.
    if (pitchVariance > 0.0f) pitch = 1.0f + World().Random().Range(-1.0f, 1.0f) * pitchVariance;
    source->SetPitch(pitch);
    source->PlayOneShot(clip, volume);
}

} // namespace game
