/*
 * Posts to the registry from code: the chosen stage calls Run, which posts the held value, then a
 * due release, then calls eachFrame.
 */
#include "tesselinput/ScriptedPoster.h"

#include "tesselinput/InputCtrl.h"

namespace TesselInput {

ScriptedPoster::ScriptedPoster(std::string k, Stage s) : key(std::move(k)), stage(s) {}

void ScriptedPoster::OnCreate() { InputCtrl::Register(*this); }

void ScriptedPoster::Post(InputState state, InputValue value) { InputCtrl::Update(*this, state, std::move(value)); }

void ScriptedPoster::Tap() {
    Post(InputState::Input, true);
    releaseNext = true;
    tappedThisFrame = true;
}

void ScriptedPoster::Update() {
    if (stage == Stage::Update) Run();
}

void ScriptedPoster::LateUpdate() {
    if (stage == Stage::LateUpdate) Run();
    // Cleared after Run in either stage, so a tap made earlier in this frame is not released until
    // the next.
    tappedThisFrame = false;
}

void ScriptedPoster::Run() {
    if (held) Post(InputState::Input, *held);
    if (releaseNext && !tappedThisFrame) {
        releaseNext = false;
        Post(InputState::Release, false);
    }
    if (eachFrame) eachFrame(*this);
}

} // namespace TesselInput
