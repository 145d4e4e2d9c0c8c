#pragma once
// The ad framework's distribution platforms and operating systems. The command "SetPlatform"
// takes a platform's name (case-sensitive) or its decimal number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class GamePlatform : std::int32_t {
    Hw = 100,
    HwOverseas = 101,
    Oppo = 102,
    Vivo = 103,
    Google = 104,
    Toutiao = 105,
    Xm = 106,
    Mz = 107,
    Harmony = 108,
    HwQg = 109,
    OppoQg = 110,
    VivoQg = 111,
    Qq = 112,
    Wx = 113,
    Bilibili = 114,
    Zfb = 115,
    BdQg = 116,
    TtoQg = 117,
    W4399 = 118,
};

// The operating system the ad framework talks to; the game only ever sets Android or Harmony.
enum class AppPlatform : std::int32_t { Pc = 0, Android = 1, Ios = 2, Harmony = 3 };

// The platform's name ("Harmony"); a number that names no platform gives its decimal text.
std::string PlatformName(GamePlatform platform);
std::string_view AppPlatformName(AppPlatform platform);
// The platform named exactly `text`, or numbered by it in plain decimal digits; none otherwise
// (other letter cases, spaces, signs, numbers that name no platform).
std::optional<GamePlatform> ParseGamePlatform(std::string_view text);

} // namespace host
