/*
 * Links SetPlatform's event to the ad framework. The handler captures nothing, so it can outlive
 * the temporary initialiser that subscribes it.
 */
#include "host/commands/PlatformChangedEvent.h"

#include "host/ads/AdComponent.h"
#include "host/commands/SetPlatform.h"

namespace host {

void PlatformChangedEvent::Init() {
    SetPlatform::SubscribePlatformChanged([](GamePlatform platform) {
        AdComponent::Instance().SetCurrentAppPlatform(platform == GamePlatform::Harmony ? AppPlatform::Harmony
                                                                                        : AppPlatform::Android);
    });
}

} // namespace host
