#pragma once
// The settings of this run: read from the settings file at the start, applied at once whenever
// one changes (the language, the sound's master gain, the view matches start in, the board's
// move numbers, coordinates and palette, hints against the computer, the window's full screen through a hook the program
// installs) and written back after every change.
//
// The file: $XDG_CONFIG_HOME/tessel/settings.json, else ~/.config/tessel/settings.json. It is
// written whole or not at all (engine/core/FileWrite.h, replacing the old one in one step).
// Nothing a player can do to the file stops the game:
//   - a missing file gives the defaults, silently;
//   - a damaged one (not JSON, a wrong kind of value, out of range) gives the defaults, is kept
//     beside as settings.json.bad and replaced, and says so once (a log warning and a notice);
//   - a folder that cannot be written: the game plays on with the settings of the run and says
//     once that they are not saved (later changes try again, quietly).
// Notices are lines for the screen, taken by whoever shows them (SettingsNotice).
//
// One object for the process, used on the main thread.

#include "ui/Settings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

class GameSettings {
public:
    static GameSettings& Current();

    // $XDG_CONFIG_HOME/tessel/settings.json, else $HOME/.config/tessel/settings.json; empty when
    // neither variable names a folder.
    static std::filesystem::path DefaultPath();

    // Reads `file` (where later changes go) and applies every setting. An empty path (no folder
    // known) reads nothing and says once, at the first change, that settings are not saved.
    void Load(const std::filesystem::path& file);
    // Back to the defaults, applied, kept for the run only: nothing read or written, nothing said
    // (the state before any Load; screenshots, tests).
    void Reset();

    const Settings& Get() const { return settings; }
    // Changes the settings: applies what differs, then saves. `edit` works on a copy.
    void Change(const std::function<void(Settings&)>& edit);
    void ToggleMuted();
    void ToggleFullscreen();

    // Makes the window full screen or not; installed by the program that has a window.
    std::function<void(bool)> applyFullscreen;

    // The lines for the screen said since the last call (a damaged file, settings not saved).
    std::vector<std::string> TakeNotices();
    // Whether the last save failed (or there is nowhere to save).
    bool Unsaved() const { return unsaved; }
    const std::filesystem::path& File() const { return file; }

private:
    GameSettings();
    void Apply(const Settings* before);
    void Save();
    void Notice(const std::string& logLine, std::string screenLine);

    Settings settings;
    std::filesystem::path file;
    bool persist = false; // false: the settings of this run only
    bool unsaved = false;
    bool unsavedSaid = false;
    std::vector<std::string> notices;
};

} // namespace game
