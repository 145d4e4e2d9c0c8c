#pragma once
// UTF-8 decoding for text drawing.
//
// The decoder never reads past the end of its input. Malformed input (stray continuation bytes,
// truncated or overlong sequences, surrogates, values above U+10FFFF, bytes F5..FF) decodes to
// U+FFFD, one replacement per maximal ill-formed subpart, as browsers do: the byte that breaks a
// sequence is not swallowed but starts the next one, so "\xC3(" gives U+FFFD then "(".

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace Utf8 {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at `pos` and moves `pos` past it; `pos` must be < text.size().
char32_t Next(std::string_view text, std::size_t& pos);

// Every code point of the text, malformed parts replaced.
std::u32string Decode(std::string_view text);

// The UTF-8 form of one code point (invalid ones give the replacement character's form).
std::string Encode(char32_t codePoint);

} // namespace Utf8

} // namespace engine
