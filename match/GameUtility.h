#pragma once
// Helpers of the match flow that need no scene.

#include "match/PlayerInfo.h"
#include "match/PlayerPalette.h"

#include <vector>

namespace game::GameUtility {

// The players of a 2-, 3- or 4-player match, index 0 first (it moves first), in the colours of
// `palette`. Any other count throws engine::NotImplementedError.
std::vector<PlayerInfo> MakePlayerInfos(int count, PlayerPalette palette = PlayerPalette::Standard);

} // namespace game::GameUtility
