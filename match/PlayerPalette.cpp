/*
 * Converts a palette to its settings text and back; reading compares against PaletteName, so the
 * spellings live in one place.
 */
#include "match/PlayerPalette.h"

namespace game {

std::string_view PaletteName(PlayerPalette palette) { return palette == PlayerPalette::ColourBlind ? "colourblind" : "standard"; }

std::optional<PlayerPalette> PaletteFromName(std::string_view name) {
    for (PlayerPalette p : {PlayerPalette::Standard, PlayerPalette::ColourBlind})
        if (name == PaletteName(p)) return p;
    return std::nullopt;
}

} // namespace game
