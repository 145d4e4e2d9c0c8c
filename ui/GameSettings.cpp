/*
 * Holds the run's settings, pushes them to the language, audio, match, hint and window code, and
 * keeps them in a file. Load and Reset replace the whole set and apply all of it; Change edits a
 * copy, applies the differences and saves. The constructor also hooks the game manager's view
 * toggle, so a view chosen during play comes back through Change. Problems with the file end up as
 * log warnings and as queued lines for the screen, and the settings stay in force in memory.
 */
#include "ui/GameSettings.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "engine/ui/Button.h" // HintControl.h holds Refs to a button and a text
#include "engine/ui/Text.h"
#include "ui/HintControl.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {
namespace {

// An empty result means that no view is imposed; otherwise true is the top view and false the
// slanted one.
std::optional<bool> ViewChoiceOf(ViewSetting view) {
    if (view == ViewSetting::Auto) return std::nullopt;
    return view == ViewSetting::Top;
}

// The whole file, or none when it is missing; `error` is errno when it is there but unreadable.
std::optional<std::string> ReadAll(const std::filesystem::path& file, int& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // An error of 0 means the file is missing, which Load passes over in silence. The
        // error_code overload keeps a failing existence check from throwing.
        error = std::filesystem::exists(file, ec) ? EACCES : 0;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The callback keeps a raw this, which relies on the one object being the static in Current(). It
// is registered at the first call of Current(), so earlier toggles are not kept.
GameSettings::GameSettings() {
    // The player's toggles (V, the match screen's button) are kept as the choice of the next run.
    GameManager::SetOnViewChosen([this](bool top) {
        Change([top](Settings& s) { s.view = top ? ViewSetting::Top : ViewSetting::Slanted; });
    });
}

GameSettings& GameSettings::Current() {
    static GameSettings current;
    return current;
}

std::filesystem::path GameSettings::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored: with "conf" there and HOME set to "/home/me", the
    // path is /home/me/.config/tessel/settings.json.
    if (config && *config == '/') return std::filesystem::path(config) / "tessel" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "tessel" / "settings.json";
    return {};
}

void GameSettings::Load(const std::filesystem::path& path) {
    file = path;
    persist = true;
    // With no path the state counts as unsaved at once, but the notice waits for the first Save.
    unsaved = file.empty();
    unsavedSaid = false;
    Settings loaded;
    int error = 0;
    const std::optional<std::string> text = file.empty() ? std::nullopt : ReadAll(file, error);
    if (text) {
        if (const std::optional<std::string> fault = SettingsJson::Read(*text, loaded)) {
            // Drops whatever Read had filled in before it met the fault, so good and default
            // values are not mixed.
            loaded = Settings{};
            std::error_code ec;
            std::filesystem::path bad = file;
            // Appended to the full name, giving settings.json.bad; replacing the extension would
            // lose the .json.
            bad += ".bad";
            std::filesystem::rename(file, bad, ec); // the player's file stays readable beside
            Notice(*fault + " The defaults are used instead (the file is kept as " + bad.filename().string() + ").",
                   engine::Tr("设置文件已损坏，已恢复默认设置", "The settings file was damaged: the defaults are back"));
            settings = loaded;
            Apply(nullptr);
            // Writes the defaults under the original name at once, so the next start does not meet
            // the same damage again.
            Save();
            return;
        }
    } else if (error != 0) {
        Notice("settings.json cannot be read (" + engine::SystemErrorText(error) + "): the defaults are used.",
               engine::Tr("设置文件无法读取，已使用默认设置", "The settings file cannot be read: the defaults are used"));
    }
    settings = loaded;
    Apply(nullptr);
    engine::Log::Info(fmt::format("Settings from {}: language {}, view {}, volume {}%{}{}.", file.string(),
                                  engine::LanguageKey(settings.language), SettingsJson::ViewKey(settings.view),
                                  int(std::lround(settings.volume * 100)), settings.muted ? ", muted" : "",
                                  settings.fullscreen ? ", full screen" : ""));
}

void GameSettings::Reset() {
    file.clear();
    // Cleared before Apply, so that a Change set off while applying cannot write a file.
    persist = false;
    unsaved = false;
    unsavedSaid = false;
    notices.clear();
    settings = Settings{};
    Apply(nullptr);
}

void GameSettings::Change(const std::function<void(Settings&)>& edit) {
    Settings next = settings;
    edit(next);
    // An edit that changes nothing, such as setting the same volume again, neither applies nor
    // writes anything.
    if (next == settings) return;
    const Settings before = settings;
    // Replaced before Apply, so a nested Change starts from the new values and ends at the test
    // above if it asks for nothing new.
    settings = next;
    Apply(&before);
    Save();
}

void GameSettings::ToggleMuted() {
    Change([](Settings& s) { s.muted = !s.muted; });
}

void GameSettings::ToggleFullscreen() {
    Change([](Settings& s) { s.fullscreen = !s.fullscreen; });
}

// Emptying the list as it is handed over means each line is shown by one taker only.
std::vector<std::string> GameSettings::TakeNotices() { return std::exchange(notices, {}); }

void GameSettings::Apply(const Settings* before) {
    engine::SetLanguage(settings.language);
    engine::AudioDevice::SetMasterGain(settings.Gain());
    // A null before means apply everything, as Load and Reset do. They set only the choice for
    // matches to come; a running match is switched only by a Change to Top or Slanted, not to
    // Auto.
    if (!before || before->view != settings.view) {
        GameManager::SetViewChoice(ViewChoiceOf(settings.view));
        // A match on screen follows a choice made in the panel.
        if (before && settings.view != ViewSetting::Auto)
            if (GameManager* manager = GameManager::Instance()) manager->ShowView(settings.view == ViewSetting::Top);
    }
    // The hook may be empty. One installed after Load is not told the loaded value by this call.
    if ((!before || before->fullscreen != settings.fullscreen) && applyFullscreen) applyFullscreen(settings.fullscreen);
    // The board's options: for the next match and the one on screen (GameManager applies them).
    if (!before || before->moveNumbers != settings.moveNumbers) GameManager::SetMoveNumbers(settings.moveNumbers);
    if (!before || before->coordinates != settings.coordinates) GameManager::SetCoordinates(settings.coordinates);
    if (!before || before->palette != settings.palette) GameManager::SetPalette(settings.palette);
    if (!before || before->hintsVsComputer != settings.hintsVsComputer) HintControl::SetHintsVsComputer(settings.hintsVsComputer);
}

void GameSettings::Save() {
    if (!persist) return;
    engine::FileWriteResult result;
    if (file.empty()) {
        result.error = ENOENT;
        result.what = "no folder for settings ($XDG_CONFIG_HOME and $HOME are not set)";
    } else {
        std::error_code ec;
        // A failure here is not examined, because the write below then fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
        result = engine::WriteWholeFile(file, SettingsJson::Write(settings), engine::FileReplace::Allowed);
    }
    // This follows the latest attempt, while unsavedSaid stays set until Load or Reset. A save
    // that fails, works and fails again therefore gives one notice.
    unsaved = !result.ok;
    if (result.ok || unsavedSaid) return;
    unsavedSaid = true;
    Notice("The settings are not saved (" + file.string() + ": " + result.what + "); the game plays on with them.",
           engine::Tr("设置未能保存", "Settings are not saved") + ": " + engine::SystemErrorText(result.error));
}

void GameSettings::Notice(const std::string& logLine, std::string screenLine) {
    engine::Log::Warning(logLine);
    notices.push_back(std::move(screenLine));
}

} // namespace game
