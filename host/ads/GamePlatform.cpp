/*
 * Converts platforms to and from text through one name table indexed by the platform's number
 * minus 100. Parsing tries the exact names first and then decimal digits.
 */
#include "host/ads/GamePlatform.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace host {
namespace {

constexpr int First = 100;
// The order must follow the enum's numbers without gaps: Harmony is 108, so its name sits at index
// 8.
constexpr std::array<std::string_view, 19> Names{
    "Hw",   "HwOverseas", "Oppo",   "Vivo", "Google", "Toutiao", "Xm",   "Mz",   "Harmony", "HwQg",
    "OppoQg", "VivoQg",   "Qq",     "Wx",   "Bilibili", "Zfb",   "BdQg", "TtoQg", "W4399",
};

} // namespace

std::string PlatformName(GamePlatform platform) {
    const int i = static_cast<int>(platform) - First;
    if (i >= 0 && i < int(Names.size())) return std::string(Names[i]);
    return std::to_string(static_cast<int>(platform));
}

std::string_view AppPlatformName(AppPlatform platform) {
    switch (platform) {
    case AppPlatform::Pc: return "Pc";
    case AppPlatform::Android: return "Android";
    case AppPlatform::Ios: return "Ios";
    case AppPlatform::Harmony: return "Harmony";
    }
    return "?";
}

std::optional<GamePlatform> ParseGamePlatform(std::string_view text) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (text == Names[i]) return static_cast<GamePlatform>(First + int(i));
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Any number of leading zeros; what is left must be a platform's number.
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    // "00108" becomes "108". For all zeros the search finds nothing, and the minimum keeps the
    // last digit, so "000" becomes "0" and is refused below.
    text.remove_prefix(first);
    // At most three digits remain, so the conversion cannot overflow.
    if (text.size() > 3) return std::nullopt;
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    if (n >= First && n < First + int(Names.size())) return static_cast<GamePlatform>(n);
    return std::nullopt;
}

} // namespace host
