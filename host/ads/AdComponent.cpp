/*
 * Picks the host layer lazily. Platform() runs Init(), which keeps the cached layer while it
 * matches the app platform and otherwise takes that system's override or builds the default.
 * Changing the platform leaves the old layer cached until that next call.
 */
#include "host/ads/AdComponent.h"

#include "host/ads/NativeMessageReceiver.h"
#include "host/ads/PlatformHarmony.h"
#include "host/ads/PlatformLocal.h"

namespace host {
namespace {

// A value outside 0 to 3 falls back to slot 0, which it shares with Pc, so the index stays inside
// the array.
int Slot(AppPlatform system) {
    const int i = static_cast<int>(system);
    return i >= 0 && i < 4 ? i : 0;
}

} // namespace

AdComponent& AdComponent::Instance() {
    static AdComponent instance;
    return instance;
}

void AdComponent::SetCurrentAppPlatform(AppPlatform value) { appPlatform = value; }

void AdComponent::Init() {
    if (!current || currentFor != appPlatform) {
        current = overrides[Slot(appPlatform)] ? overrides[Slot(appPlatform)] : MakeDefault(appPlatform);
        currentFor = appPlatform;
    }
}

AppPlatformBase& AdComponent::Platform() {
    Init();
    return *current;
}

void AdComponent::SetPlatformFor(AppPlatform system, std::shared_ptr<AppPlatformBase> platform) {
    overrides[Slot(system)] = std::move(platform);
    // Without this, replacing the layer of the platform already in use would go unnoticed, because
    // Init() compares only the platform.
    current.reset();
}

bool AdComponent::ShowRewardedVideo(const HostArgs& args) {
    if (simulatedRewards) {
        if (!args.empty()) NativeMessageReceiver::Report(ArgText(args.front()));
        return true;
    }
    return Platform().ShowRewardedVideoAd(args);
}

void AdComponent::Reset() {
    gamePlatformType = 0;
    simulatedRewards = false;
    rewardIcon = true;
    appPlatform = AppPlatform::Android;
    for (auto& o : overrides) o.reset();
    current.reset();
}

std::shared_ptr<AppPlatformBase> AdComponent::MakeDefault(AppPlatform system) const {
    if (system == AppPlatform::Harmony) return std::make_shared<PlatformHarmony>();
    return std::make_shared<PlatformLocal>(system);
}

} // namespace host
