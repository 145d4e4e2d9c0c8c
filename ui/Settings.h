#pragma once
// The player's settings as one value, and their JSON form (settings.json):
//
//   { "language": "both", "view": "auto", "volume": 0.8, "muted": false, "fullscreen": false,
//     "coordinates": false, "moveNumbers": false, "palette": "standard", "hintsVsComputer": false,
//     "lastSetup": { "mode": "traditional", "players": 2, "lines": 13,
//                    "seats": ["person", "person", "person", "person"] } }
//
// Reading is strict about what is there (the kind and range of every known key; one line names
// the first fault) and lenient about what is not: a missing key keeps its default, an unknown
// key is left alone, so a file of an older or newer game still reads.

#include "engine/text/Language.h"
#include "match/MatchConfig.h"
#include "match/PlayerPalette.h"
#include "match/ai/Strength.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Which view a match starts in: Auto is from above on a screen narrower than it is tall.
enum class ViewSetting { Auto, Slanted, Top };

// The set-up the match menu had when a match last started.
struct LastSetup {
    MatchMode mode = MatchMode::Traditional;
    int players = 2;
    int lines = 13;
    std::array<ai::Seat, 4> seats{}; // one per list of the menu, people by default

    bool operator==(const LastSetup&) const = default;
};

struct Settings {
    engine::Language language = engine::Language::Both;
    ViewSetting view = ViewSetting::Auto;
    float volume = 1.0f; // 0..1
    bool muted = false;
    bool fullscreen = false;
    bool coordinates = false;
    bool moveNumbers = false;
    PlayerPalette palette = PlayerPalette::Standard;
    bool hintsVsComputer = false;
    LastSetup lastSetup;

    bool operator==(const Settings&) const = default;

    // The master gain the settings ask for: 0 when muted, else the volume.
    float Gain() const { return muted ? 0.0f : volume; }
};

namespace SettingsJson {

// The file's text (two-space indents, every key written).
std::string Write(const Settings& settings);
// Reads a file's text into `out`; on a fault returns its line ("settings.json: \"volume\" must be a
// number from 0 to 1.") and leaves `out` as it was.
std::optional<std::string> Read(std::string_view text, Settings& out);

std::string_view ViewKey(ViewSetting view);

} // namespace SettingsJson
} // namespace game
