/*
 * Splits a query at each '&', then each pair at its first '=', and only then decodes the pieces,
 * so an encoded separator stays part of its text: a=x%26y gives --a and x&y. PageArguments feeds
 * the page's own query through the same path.
 */
#include "engine/platform/QueryArguments.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // For %41 this is 4 * 16 + 1 = 65, the letter A; the skip below keeps the two digits
            // out of the output.
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        // Drops the value too, so =5 adds nothing.
        if (name.empty()) continue;
        arguments.push_back("--" + name);
        // Tests for the '=' and not for a value: a= gives --a and an empty argument, while a gives
        // --a alone.
        if (equals != std::string_view::npos) arguments.push_back(Decode(pair.substr(equals + 1)));
    }
    return arguments;
}

std::vector<std::string> PageArguments() {
#ifdef __EMSCRIPTEN__
    // The text stays emscripten's, valid until its next script call.
    return ArgumentsFromQuery(
        emscripten_run_script_string("typeof window === 'undefined' ? '' : window.location.search"));
#else
    return {};
#endif
}

} // namespace engine
