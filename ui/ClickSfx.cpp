/*
 * Ties the click listener to the enabled state: OnEnable adds it and OnDisable removes it by its
 * handle, so enabling again does not stack a second sound on each click.
 */
#include "ui/ClickSfx.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "match/AudioManager.h"

namespace game {

void ClickSfx::OnEnable() {
    button = Owner().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ClickSfx must be attached to a Button component.", this);
        return;
    }
    clickHandle = button->OnClick.Add([this] { OnButtonClick(); });
}

void ClickSfx::OnDisable() {
    if (button) button->OnClick.Remove(clickHandle);
    clickHandle = 0;
}

void ClickSfx::OnButtonClick() {
    // Without an AudioManager the click stays silent.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->ClickClip(), 0.8f, 0.0f);
}

} // namespace game
