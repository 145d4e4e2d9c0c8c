#pragma once
// The HarmonyOS host layer: each operation calls a named method of the host's current activity
// (IHostActivity.h), or answers locally without a host call.
//
// Every host call is guarded: a failure is logged as
//   调用Android层参数为【<arguments>】的方法【<method>】时发生错误：<message>
// and yields false, 0 or none; nothing is retried. The arguments read "空" when there are none,
// else each one's text followed by ";" ("1;2;").
//
//   host call ("method")         operations
//   "AllowVantorQuit" -> int     AllowVantorQuit (true when the host answers 0)
//   "GetAppType" -> text         GetAppType (only during the first 30 s of real time)
//   "ShowBannerAd", "ShowFullScreenAd", "BaoXiang", "ShowAutoNative", "ShowInterstitialVideoAd",
//   "MoreWonderful"              the operation of the same name, with its arguments
//   "ShowContact"                ContactCustomerService, with its arguments
//   "GetAppLanguage" -> int      GetAppLanguage, with its arguments
//   "Quit"                       Quit, unless the game may end itself
//   no host call, true           ShowInterstitialAd, ShowInterstitialAd2, ShowOpenReward,
//                                ShowRewardedVideoAd, PrivacyPolicy, CleanPackageData

#include "host/ads/AppPlatformBase.h"

#include <functional>
#include <optional>
#include <string>

namespace host {

class PlatformHarmony final : public AppPlatformBase {
public:
    static constexpr double AppTypeWindowSeconds = 30.0; // GetAppType asks the host only this long

    // `realtime`: seconds of real time since the app started. `endApplication`: ends the game.
    // The defaults are the process's clock and a quit request to the current world.
    explicit PlatformHarmony(std::function<double()> realtime = {}, std::function<void()> endApplication = {});

    bool AllowVantorQuit() override;
    std::int32_t GetAppType(const HostArgs& args) override;
    bool ShowBannerAd(const HostArgs& args) override;
    bool ShowFullScreenAd(const HostArgs& args) override;
    bool ShowInterstitialAd(const HostArgs& args) override;
    bool ShowInterstitialAd2(const HostArgs& args) override;
    bool ShowOpenReward(const HostArgs& args) override;
    bool BaoXiang(const HostArgs& args) override;
    bool ShowAutoNative(const HostArgs& args) override;
    bool ShowInterstitialVideoAd(const HostArgs& args) override;
    bool ShowRewardedVideoAd(const HostArgs& args) override;
    bool MoreWonderful(const HostArgs& args) override;
    bool ContactCustomerService(const HostArgs& args) override;
    bool PrivacyPolicy(const HostArgs& args) override;
    AppLanguage GetAppLanguage(const HostArgs& args) override;
    bool Quit(const HostArgs& args) override;
    bool CleanPackageData(const HostArgs& args) override;

    // The app type last received from the host.
    std::int32_t AppType() const { return m_AppType; }

    // "空" for no arguments, else every argument's text followed by ";".
    static std::string GetArgsStr(const HostArgs& args);
    // The text logged when the host method `method` failed with `message`.
    static std::string CallErrorText(const HostArgs& args, const std::string& method, const std::string& message);

private:
    // Calls the method, ignoring its answer: true, or false after logging the failure.
    bool Call(const std::string& method, const HostArgs& args);
    // Calls the method for an integer answer: 0 after logging a failure.
    std::int32_t CallForInt(const std::string& method, const HostArgs& args);
    // Calls the method for a text answer (none when it answered nothing): none after a failure.
    std::optional<std::string> CallForText(const std::string& method, const HostArgs& args);
    // Runs the call on the current activity; throws HostCallError.
    static HostAnswer Invoke(const std::string& method, const HostArgs& args);

    std::int32_t m_AppType = 0;
    std::function<double()> realtime;
    std::function<void()> endApplication;
};

} // namespace host
