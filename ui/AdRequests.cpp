/*
 * Passes each ad request straight to the matching ADManager call, keeping no state between
 * requests.
 */
#include "ui/AdRequests.h"

#include "host/facades/ADManager.h"

namespace game::AdRequests {

void ShowBox() { host::ADManager::Instance::ShowBox(); }
void ShowBlackAd() { host::ADManager::Instance::ShowBlackAd(); }
void ShowWhiteAd() { host::ADManager::Instance::ShowWhiteAd(); }

} // namespace game::AdRequests
