#pragma once
// The ad framework's languages and its conversion from the host's number.

#include <cstdint>

namespace host {

enum class AppLanguage : std::int32_t { Unspecified = 0, ChineseSimplified = 1, English = 2 };

// The language numbered `value`; Unspecified for a number that names none.
AppLanguage LanguageFromInt(std::int32_t value);

} // namespace host
