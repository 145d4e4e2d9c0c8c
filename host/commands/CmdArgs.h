#pragma once
// Argument parsing of the host commands; a text that does not parse throws engine::ArgumentError.

#include <cstdint>
#include <string>

namespace host::CmdArgs {

// "True" or "False" in any letter case, nothing else (no spaces).
bool ParseBool(const std::string& text);
// A decimal 32-bit integer: an optional '-' or '+' and digits, nothing else.
std::int32_t ParseInt32(const std::string& text);
// A value's text as the commands log it: "True" or "False".
const char* BoolText(bool value);

} // namespace host::CmdArgs
