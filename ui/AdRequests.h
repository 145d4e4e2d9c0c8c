#pragma once
// The ad requests that the menus make (a match started from the set-up menu, the pause menu
// opened). One call point per request, so the host's ad facades plug in here and nowhere else.

namespace game::AdRequests {

void ShowBox();      // the treasure-box ad
void ShowBlackAd();  // the interstitial shown when a match starts
void ShowWhiteAd();  // the interstitial shown when the pause menu opens

} // namespace game::AdRequests
