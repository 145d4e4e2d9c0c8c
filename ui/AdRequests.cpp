#include "ui/AdRequests.h"

#include "engine/core/Log.h"

namespace game::AdRequests {

// Without a host there is nobody to show an ad; the request is logged so it can be seen.
void ShowBox() { engine::Log::Info("Ad request: ShowBox"); }
void ShowBlackAd() { engine::Log::Info("Ad request: ShowBlackAd"); }
void ShowWhiteAd() { engine::Log::Info("Ad request: ShowWhiteAd"); }

} // namespace game::AdRequests
