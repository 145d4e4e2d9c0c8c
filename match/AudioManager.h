#pragma once
// The game's single sound-effect player: four clips loaded by resource path and one audio source
// that plays them as one-shots, with an optional random pitch spread drawn from the engine's
// random generator (1 + r * pitchVariance, r uniform in [-1, 1]).
//
// One instance lives for the program (its object survives scene loads); a second one destroys its
// own object at once and the first stays Instance(). Missing clips are warned about once each
// when the instance is made; playing a missing clip does nothing.
//
// Who plays what: the match after an accepted stone (place 1, 0.05), then after a capture
// (capture 1, 0.1); a traditional pass (skip 1, 0); a training removal (capture 1, 0.1); a UI
// button with ClickSfx (click 0.8, 0); a refused click (refused, 1, 0).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {
class World;
}

namespace game {

class AudioManager : public engine::Component {
public:
    static constexpr const char* PlaceSoundPath = "Sounds/Place";
    static constexpr const char* CaptureSoundPath = "Sounds/Capture";
    static constexpr const char* SkipSoundPath = "Sounds/Skip";
    static constexpr const char* ClickSoundPath = "Sounds/Click";
    // Beyond the four: the short sound of a refused move (no warning when it is missing).
    static constexpr const char* RefusedSoundPath = "Sounds/Refused";
    static constexpr const char* ObjectName = "AudioManager";

    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    // The live instance, or null.
    static AudioManager* Instance();
    // The live instance, or a new object "AudioManager" with one (what the game manager does).
    static AudioManager& EnsureInstance(engine::World& world);

    // Plays `clip` once on the source at `volume`; with pitchVariance > 0 the source's pitch is
    // first set to 1 + r * pitchVariance, otherwise to 1. A null clip or no source: nothing.
    void PlaySfx(const ClipPtr& clip, float volume, float pitchVariance);
    void PlayPlaceStoneSound(float volume, float pitchVariance) { PlaySfx(placeClip, volume, pitchVariance); }
    void PlayCaptureSound(float volume, float pitchVariance) { PlaySfx(captureClip, volume, pitchVariance); }
    void PlaySkipSound(float volume, float pitchVariance) { PlaySfx(skipClip, volume, pitchVariance); }
    void PlayClickSound(float volume, float pitchVariance) { PlaySfx(clickClip, volume, pitchVariance); }
    void PlayRefusedSound(float volume, float pitchVariance) { PlaySfx(refusedClip, volume, pitchVariance); }

    const ClipPtr& PlaceClip() const { return placeClip; }
    const ClipPtr& CaptureClip() const { return captureClip; }
    const ClipPtr& SkipClip() const { return skipClip; }
    const ClipPtr& ClickClip() const { return clickClip; }
    const ClipPtr& RefusedClip() const { return refusedClip; }
    engine::AudioSource* SfxSource() const { return sfxSource.Get(); }

    std::string ClassName() const override { return "AudioManager"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ClipPtr placeClip;
    ClipPtr captureClip;
    ClipPtr skipClip;
    ClipPtr clickClip;
    ClipPtr refusedClip;
    engine::Ref<engine::AudioSource> sfxSource;
};

} // namespace game
