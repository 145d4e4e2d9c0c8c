#pragma once
// The two sets of player colours. Standard: black and white for two players, red, green and blue
// for three, red, yellow, blue and green for four. Colour-blind: for three and four players,
// colours from Okabe and Ito's set for colour vision deficiencies (vermilion, blue) with black
// and white, chosen so every pair stays apart under protanopia, deuteranopia and tritanopia as
// well as normal vision; two players keep black and white. With it the stones also carry a mark
// per player (presentation/StoneMarks.h), so colour is never the only cue.

#include <optional>
#include <string_view>

namespace game {

enum class PlayerPalette { Standard, ColourBlind };

// "standard" or "colourblind", as the settings file writes them.
std::string_view PaletteName(PlayerPalette palette);
// The palette of a name PaletteName gives; none for any other text.
std::optional<PlayerPalette> PaletteFromName(std::string_view name);

} // namespace game
