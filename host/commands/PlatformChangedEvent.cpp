#include "host/commands/PlatformChangedEvent.h"

#include "host/ads/AdComponent.h"
#include "host/commands/CmdManager.h"
#include "host/commands/SetPlatform.h"

namespace host {
namespace {
const CmdManager::InitRegistration<PlatformChangedEvent> registration{"PlatformChangedEvent"};
} // namespace

void PlatformChangedEvent::Init() {
    SetPlatform::SubscribePlatformChanged([](GamePlatform platform) {
        AdComponent::Instance().SetCurrentAppPlatform(platform == GamePlatform::Harmony ? AppPlatform::Harmony
                                                                                        : AppPlatform::Android);
    });
}

} // namespace host
