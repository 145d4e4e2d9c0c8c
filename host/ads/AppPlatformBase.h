#pragma once
// The ad framework's platform interface: what the ad component asks of the host layer of the
// running operating system. Advertising and service operations take an argument array and answer
// true when they succeeded (or needed no host call), false when the host call failed.
// Operations are in the framework's declaration order.

#include "host/ads/AppLanguage.h"
#include "host/boundary/HostValue.h"

#include <cstdint>

namespace host {

class AppPlatformBase {
public:
    virtual ~AppPlatformBase() = default;

    // True when the game may end itself (without asking the host to).
    virtual bool AllowVantorQuit() = 0;
    virtual std::int32_t GetAppType(const HostArgs& args) = 0;
    virtual bool ShowBannerAd(const HostArgs& args) = 0;
    virtual bool ShowFullScreenAd(const HostArgs& args) = 0;
    virtual bool ShowInterstitialAd(const HostArgs& args) = 0;
    virtual bool ShowInterstitialAd2(const HostArgs& args) = 0;
    virtual bool ShowOpenReward(const HostArgs& args) = 0;
    virtual bool BaoXiang(const HostArgs& args) = 0; // the treasure-box ad
    virtual bool ShowAutoNative(const HostArgs& args) = 0;
    virtual bool ShowInterstitialVideoAd(const HostArgs& args) = 0;
    virtual bool ShowRewardedVideoAd(const HostArgs& args) = 0;
    virtual bool MoreWonderful(const HostArgs& args) = 0;
    virtual bool ContactCustomerService(const HostArgs& args) = 0;
    virtual bool PrivacyPolicy(const HostArgs& args) = 0;
    virtual AppLanguage GetAppLanguage(const HostArgs& args) = 0;
    virtual bool Quit(const HostArgs& args) = 0;
    virtual bool CleanPackageData(const HostArgs& args) = 0;
};

} // namespace host
