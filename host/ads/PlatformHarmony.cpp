/*
 * Carries the ad framework's operations to the registered host activity as named calls. Every host
 * call goes through Invoke(), which throws when no activity is registered; the Call helpers around
 * it log the failure and turn it into false, 0 or no text. Some operations need no host and simply
 * answer true. Quit() first asks the host whether the game may end itself, and only otherwise
 * passes the request on.
 */
#include "host/ads/PlatformHarmony.h"

#include "host/ads/AdLog.h"
#include "host/ads/AppClock.h"
#include "host/boundary/IHostActivity.h"

#include <fmt/format.h>

#include <charconv>

namespace host {

// An empty function selects the real clock or the real way to end the application, so neither
// member is ever empty when called.
PlatformHarmony::PlatformHarmony(std::function<double()> realtime_, std::function<void()> endApplication_)
    : realtime(realtime_ ? std::move(realtime_) : std::function<double()>(AppClock::SecondsSinceStart)),
      endApplication(endApplication_ ? std::move(endApplication_) : std::function<void()>(AppClock::EndApplication)) {}

// Each argument is followed by a semicolon, the last one included; an empty list gets a word of
// its own so the error text still shows something.
std::string PlatformHarmony::GetArgsStr(const HostArgs& args) {
    if (args.empty()) return "空";
    std::string s;
    for (const HostArg& a : args) s += ArgText(a) + ";";
    return s;
}

std::string PlatformHarmony::CallErrorText(const HostArgs& args, const std::string& method, const std::string& message) {
    return "调用Android层参数为【" + GetArgsStr(args) + "】的方法【" + method + "】时发生错误：" + message;
}

HostAnswer PlatformHarmony::Invoke(const std::string& method, const HostArgs& args) {
    // The shared pointer held here keeps the activity alive for the whole call, even if another
    // one is registered meanwhile.
    const std::shared_ptr<IHostActivity> activity = HostActivity::Current();
    if (!activity) throw HostCallError("no host activity is registered");
    return activity->Call(method, args);
}

// The answer itself is ignored: success means only that nothing was thrown.
bool PlatformHarmony::Call(const std::string& method, const HostArgs& args) {
    try {
        Invoke(method, args);
        return true;
    } catch (const std::exception& e) {
        AdLog::Error(CallErrorText(args, method, e.what()));
        return false;
    }
}

std::int32_t PlatformHarmony::CallForInt(const std::string& method, const HostArgs& args) {
    try {
        const HostAnswer answer = Invoke(method, args);
        // The answer must hold an integer; a text such as "5" is not converted but logged as an
        // error, giving 0.
        if (const std::int32_t* n = std::get_if<std::int32_t>(&answer)) return *n;
        throw HostCallError("the host answered no integer");
    } catch (const std::exception& e) {
        AdLog::Error(CallErrorText(args, method, e.what()));
        return 0;
    }
}

std::optional<std::string> PlatformHarmony::CallForText(const std::string& method, const HostArgs& args) {
    try {
        const HostAnswer answer = Invoke(method, args);
        if (const std::string* s = std::get_if<std::string>(&answer)) return *s;
        // An empty answer is a valid "no text" and is not logged, unlike an integer, which throws
        // below.
        if (std::holds_alternative<std::monostate>(answer)) return std::nullopt;
        throw HostCallError("the host answered no text");
    } catch (const std::exception& e) {
        AdLog::Error(CallErrorText(args, method, e.what()));
        return std::nullopt;
    }
}

bool PlatformHarmony::AllowVantorQuit() {
    const std::int32_t a = CallForInt("AllowVantorQuit", {});
    AdLog::Debug(fmt::format("AllowVantorQuit: the game may quit by itself: {} (host answered {})", a == 0 ? "True" : "False", a));
    // 0 means permission, and a failed call also yields 0, so without a working host the game may
    // end itself.
    return a == 0;
}

std::int32_t PlatformHarmony::GetAppType(const HostArgs&) {
    // Once the window has passed the host is no longer asked, and the last stored value is
    // returned. Inside it each call asks again and overwrites that value, with 0 if the call
    // fails.
    if (realtime() > AppTypeWindowSeconds) return m_AppType;
    const std::optional<std::string> answer = CallForText("GetAppType", {});
    std::int32_t value = 0;
    if (answer) {
        const char* end = answer->data() + answer->size();
        const auto [ptr, ec] = std::from_chars(answer->data(), end, value);
        // The whole text must be one number in range: "12" gives 12, while "12a", "+5",
        // "3000000000" and an empty text give 0.
        if (answer->empty() || ec != std::errc() || ptr != end) value = 0;
    }
    m_AppType = value;
    return value;
}

bool PlatformHarmony::ShowBannerAd(const HostArgs& args) { return Call("ShowBannerAd", args); }
bool PlatformHarmony::ShowFullScreenAd(const HostArgs& args) { return Call("ShowFullScreenAd", args); }
bool PlatformHarmony::ShowInterstitialAd(const HostArgs&) { return true; }
bool PlatformHarmony::ShowInterstitialAd2(const HostArgs&) { return true; }
bool PlatformHarmony::ShowOpenReward(const HostArgs&) { return true; }
bool PlatformHarmony::BaoXiang(const HostArgs& args) { return Call("BaoXiang", args); }
bool PlatformHarmony::ShowAutoNative(const HostArgs& args) { return Call("ShowAutoNative", args); }
bool PlatformHarmony::ShowInterstitialVideoAd(const HostArgs& args) { return Call("ShowInterstitialVideoAd", args); }

// A rewarded video is never requested from this host; the reward event waits for a report.
bool PlatformHarmony::ShowRewardedVideoAd(const HostArgs&) { return true; }

bool PlatformHarmony::MoreWonderful(const HostArgs& args) { return Call("MoreWonderful", args); }
// The host knows this operation under a different name than the interface does.
bool PlatformHarmony::ContactCustomerService(const HostArgs& args) { return Call("ShowContact", args); }
bool PlatformHarmony::PrivacyPolicy(const HostArgs&) { return true; }

AppLanguage PlatformHarmony::GetAppLanguage(const HostArgs& args) {
    // A failed call gives 0, which becomes Unspecified.
    return LanguageFromInt(CallForInt("GetAppLanguage", args));
}

bool PlatformHarmony::Quit(const HostArgs& args) {
    if (AllowVantorQuit()) {
        endApplication();
        return true;
    }
    // The host refused, so it has to do the quitting itself.
    if (args.empty()) return Call("Quit", {});
    const std::int32_t* first = std::get_if<std::int32_t>(&args.front());
    if (!first) {
        AdLog::Error(CallErrorText(args, "Quit", "the first argument is not an integer"));
        return false;
    }
    // Only the first argument is passed on; any further ones are dropped.
    return Call("Quit", {*first});
}

bool PlatformHarmony::CleanPackageData(const HostArgs&) { return true; }

} // namespace host
