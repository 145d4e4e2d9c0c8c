#pragma once
// The host layer for operating systems without a host bridge here (the desktop, and Android until
// a port adds its own): every operation is logged at info level and answered locally, true, 0 or
// Unspecified; Quit ends the game itself.

#include "host/ads/AppPlatformBase.h"
#include "host/ads/GamePlatform.h"

#include <functional>
#include <string_view>

namespace host {

class PlatformLocal final : public AppPlatformBase {
public:
    explicit PlatformLocal(AppPlatform system, std::function<void()> endApplication = {});

    bool AllowVantorQuit() override { return true; }
    std::int32_t GetAppType(const HostArgs& args) override;
    bool ShowBannerAd(const HostArgs& args) override { return Answer("ShowBannerAd", args); }
    bool ShowFullScreenAd(const HostArgs& args) override { return Answer("ShowFullScreenAd", args); }
    bool ShowInterstitialAd(const HostArgs& args) override { return Answer("ShowInterstitialAd", args); }
    bool ShowInterstitialAd2(const HostArgs& args) override { return Answer("ShowInterstitialAd2", args); }
    bool ShowOpenReward(const HostArgs& args) override { return Answer("ShowOpenReward", args); }
    bool BaoXiang(const HostArgs& args) override { return Answer("BaoXiang", args); }
    bool ShowAutoNative(const HostArgs& args) override { return Answer("ShowAutoNative", args); }
    bool ShowInterstitialVideoAd(const HostArgs& args) override { return Answer("ShowInterstitialVideoAd", args); }
    bool ShowRewardedVideoAd(const HostArgs& args) override { return Answer("ShowRewardedVideoAd", args); }
    bool MoreWonderful(const HostArgs& args) override { return Answer("MoreWonderful", args); }
    bool ContactCustomerService(const HostArgs& args) override { return Answer("ContactCustomerService", args); }
    bool PrivacyPolicy(const HostArgs& args) override { return Answer("PrivacyPolicy", args); }
    AppLanguage GetAppLanguage(const HostArgs& args) override;
    bool Quit(const HostArgs& args) override;
    bool CleanPackageData(const HostArgs& args) override { return Answer("CleanPackageData", args); }

private:
    bool Answer(std::string_view operation, const HostArgs& args) const;

    AppPlatform system;
    std::function<void()> endApplication;
};

} // namespace host
