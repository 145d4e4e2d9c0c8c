/*
 * Polls the keyboard on each Update, changes the shared GameSettings, then gathers the pending
 * notices into a single text.
 */
#include "ui/SettingsKeys.h"

#include "engine/platform/DeviceInput.h"
#include "engine/text/Language.h"
#include "ui/GameSettings.h"
#include "ui/TransientText.h"

namespace game {

void SettingsKeys::Update() {
    GameSettings& settings = GameSettings::Current();
    const engine::DeviceInput& input = engine::DeviceInput::Current();
    if (input.GetKeyDown(engine::KeyCode::M)) {
        settings.ToggleMuted();
        if (notice)
            notice->Show(settings.Get().muted ? engine::Tr("已静音", "Sound off") : engine::Tr("声音已开", "Sound on"), 2.0f);
    }
    if (input.GetKeyDown(engine::KeyCode::F11)) settings.ToggleFullscreen();
    // Joined with line breaks and no leading one. Shown after the mute word, so when both fall in
    // one frame this Show comes second.
    std::string said;
    for (const std::string& line : settings.TakeNotices()) said += (said.empty() ? "" : "\n") + line;
    if (!said.empty() && notice) notice->Show(said, NoticeSeconds);
}

} // namespace game
