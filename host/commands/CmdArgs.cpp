/*
 * Turns the argument texts of host commands into values. The whole text has to match: surrounding
 * spaces or trailing characters end in engine::ArgumentError.
 */
#include "host/commands/CmdArgs.h"

#include "engine/core/Errors.h"

#include <charconv>

namespace host::CmdArgs {
namespace {

bool EqualsIgnoringAsciiCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        char w = word[i];
        if (w >= 'A' && w <= 'Z') w = char(w - 'A' + 'a');
        if (c != w) return false;
    }
    // A text longer than the word fails here: "trues" matches all four letters of "true" but has
    // size 5.
    return i == text.size();
}

} // namespace

bool ParseBool(const std::string& text) {
    if (EqualsIgnoringAsciiCase(text, "true")) return true;
    if (EqualsIgnoringAsciiCase(text, "false")) return false;
    throw engine::ArgumentError("String '" + text + "' was not recognized as a valid Boolean.");
}

std::int32_t ParseInt32(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin; // from_chars takes '-' but not '+'
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The empty test comes first so that *begin is not read at the end of the text. "12a" stops
    // short of end, "2147483648" sets ec, and "+-5", which from_chars reads as -5 once the plus is
    // skipped, is refused by the last test.
    if (begin == end || ptr != end || ec != std::errc() || (*begin == '+' || (*begin == '-' && begin != text.data())))
        throw engine::ArgumentError("Input string '" + text + "' was not in a correct format.");
    return value;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

} // namespace host::CmdArgs
