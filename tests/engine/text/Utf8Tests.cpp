/*
 * Checks UTF-8 decoding and encoding against a table of valid and malformed input. Decoding
 * doesn't fail: it puts a replacement character where bytes make no sense and carries on with the
 * next part, so the table fixes how many replacements each kind of damage gives.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct DecodeCase {
    const char* name;
    // A view with its own length, so that the input may contain a zero byte.
    std::string_view input;
    std::u32string expected;
};

constexpr char32_t R = Utf8::ReplacementCharacter;

// A sequence cut short counts as one part: E9 BB gives one replacement. Where the second byte
// can't follow the lead, as in E0 80 AF, each byte is replaced by itself, giving three. A byte
// that breaks a sequence is read again as a new start, so C3 followed by "(" keeps the "(".
const DecodeCase Cases[] = {
    {"ascii", "A0%", U"A0%"},
    {"chinese", "黑方", U"\u9ED1\u65B9"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    {"embedded nul", std::string_view("a\0b", 3), std::u32string(U"a\0b", 3)},
    {"stray continuation", "\x80", {R}},
    {"two stray continuations", "\x80\xBF", {R, R}},
    {"truncated at the end", "A\xE9\xBB", {U'A', R}},
    {"broken by ascii", "\xC3(", {R, U'('}},
    {"broken by a new lead", "\xE9\xE9\xBB\x91", {R, U'\u9ED1'}},
    {"overlong two bytes", "\xC0\xAF", {R, R}},
    {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
    {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"five-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
    {"FF byte", "a\xFFz", {U'a', R, U'z'}},
    {"genuine replacement character", "\xEF\xBF\xBD", {R}},
};

} // namespace

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedPart) {
    for (const DecodeCase& c : Cases) EXPECT_EQ(Utf8::Decode(c.input), c.expected) << c.name;
}

TEST(Utf8, NeverReadsPastTheEndOfTheView) {
    const char bytes[] = "\xE9\xBB\x91"; // "黑", but the view stops before its last byte
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::Next(std::string_view(bytes, 2), pos), R);
    // Both bytes of the cut-off character are consumed together, so a loop calling Next moves on
    // and ends.
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    // One code point for each encoded length, from one byte to four.
    for (char32_t cp : {U'A', U'\u00E9', U'\u9ED1', U'\U0001F600'}) EXPECT_EQ(Utf8::Decode(Utf8::Encode(cp)), std::u32string(1, cp));
    EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");
}
