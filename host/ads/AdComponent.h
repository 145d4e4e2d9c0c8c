#pragma once
// The ad framework's ad component: its settings and the host layer of the running system.
//
// One per program (Instance). The host commands set its fields (platform type, app platform,
// reward flags); the ad utilities ask Platform() for each operation. The app platform decides the
// host layer: Harmony gets PlatformHarmony, every other system PlatformLocal.

#include "host/ads/AppPlatformBase.h"
#include "host/ads/GamePlatform.h"

#include <cstdint>
#include <memory>

namespace host {

class AdComponent {
public:
    static AdComponent& Instance();

    std::int32_t gamePlatformType = 0; // the GamePlatform value, for the framework's own use
    bool simulatedRewards = false;     // rewards are given at once, without showing an ad
    bool rewardIcon = true;            // the rewarded-ad badge is shown

    AppPlatform CurrentAppPlatform() const { return appPlatform; }
    // Switches the host layer at the next Platform() call.
    void SetCurrentAppPlatform(AppPlatform value);
    // (Re)initialises the component for its current settings.
    void Init();
    // The host layer of the current app platform.
    AppPlatformBase& Platform();
    // Replaces the host layer for a system (tests; a port's own layer). Null restores the default.
    void SetPlatformFor(AppPlatform system, std::shared_ptr<AppPlatformBase> platform);
    // Asks for a rewarded video for args[0], the event id. With simulated rewards the reward is
    // reported at once to the native message receiver instead. Answers the host layer's result.
    bool ShowRewardedVideo(const HostArgs& args);

    // Back to the state at program start (tests).
    void Reset();

private:
    std::shared_ptr<AppPlatformBase> MakeDefault(AppPlatform system) const;

    AppPlatform appPlatform = AppPlatform::Android;
    std::shared_ptr<AppPlatformBase> overrides[4];
    std::shared_ptr<AppPlatformBase> current;
    AppPlatform currentFor = AppPlatform::Pc;
};

} // namespace host
