#pragma once
// Screen orientations. The host may store any number ("SetOrientation 7"), so a value need not
// be one of the two names.

#include <cstdint>
#include <string>

namespace host {

enum class Ori : std::int32_t { Landscape = 0, Portrait = 1 };

// "Landscape", "Portrait", or the number's decimal text.
std::string OriName(Ori value);

} // namespace host
