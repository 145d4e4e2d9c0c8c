/*
 * Stands in for a host by logging each operation with its arguments and returning a fixed answer;
 * quitting is the one operation that also acts, through the stored callback.
 */
#include "host/ads/PlatformLocal.h"

#include "host/ads/AdLog.h"
#include "host/ads/AppClock.h"
#include "host/ads/PlatformHarmony.h"

#include <fmt/format.h>

namespace host {

// An empty callback is replaced here, so Quit can call endApplication without testing it.
PlatformLocal::PlatformLocal(AppPlatform system_, std::function<void()> endApplication_)
    : system(system_),
      endApplication(endApplication_ ? std::move(endApplication_) : std::function<void()>(AppClock::EndApplication)) {}

bool PlatformLocal::Answer(std::string_view operation, const HostArgs& args) const {
    AdLog::Debug(fmt::format("Ad framework ({}): {} 【{}】 answered locally", AppPlatformName(system), operation,
                            PlatformHarmony::GetArgsStr(args)));
    // The constant true lets the operations defined in the header return this result directly.
    return true;
}

std::int32_t PlatformLocal::GetAppType(const HostArgs& args) {
    Answer("GetAppType", args);
    return 0;
}

AppLanguage PlatformLocal::GetAppLanguage(const HostArgs& args) {
    Answer("GetAppLanguage", args);
    return AppLanguage::Unspecified;
}

bool PlatformLocal::Quit(const HostArgs& args) {
    Answer("Quit", args);
    endApplication();
    return true;
}

} // namespace host
