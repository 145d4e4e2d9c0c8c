/*
 * Checks the value type that input posts carry: how one kind converts to another, how it is
 * written as text and JSON, and how it is read back. The conversion rules are tables run through
 * one templated helper, which compares the result code and, on success, the output. The JSON tests
 * dump to text and parse that text again, so they cover the written form as well as the in-memory
 * tree. A value that does not fit has to end in a failure code and not in a wrapped or clipped
 * number.
 */
#include "tesselinput/Data.h"
#include "tesselinput/InputValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

using namespace TesselInput;
using engine::Vec2;
using engine::Vec3;
using R = InputValue::ConvertResult;

namespace {

// `expected` is compared only when `result` is Ok; in a failing row it merely fills the slot.
template <typename T>
struct Case {
    InputValue from;
    R result;
    T expected;
};

// T has to be named at each call, because a braced list gives the compiler nothing to deduce it
// from. The EXPECT macros let the remaining rows run after a mismatch.
template <typename T>
void Check(const std::vector<Case<T>>& cases) {
    for (const auto& c : cases) {
        T out{};
        EXPECT_EQ(c.from.ConvertTo(out), c.result) << c.from.ToString() << " to " << InputValue::TypeName<T>();
        if (c.result == R::Ok) {
            EXPECT_EQ(out, c.expected) << c.from.ToString() << " to " << InputValue::TypeName<T>();
        }
    }
}

} // namespace

TEST(InputValue, PrimitiveConversionRules) {
    // Text is trimmed and matched without regard to case, but only as true or false, so "yes"
    // fails. A vector fails with JsonFailure, unlike unreadable text, which gives
    // PrimitiveFailure.
    Check<bool>({{true, R::Ok, true},
                 {0, R::Ok, false},
                 {-3, R::Ok, true},
                 {0.0f, R::Ok, false},
                 {" TRUE ", R::Ok, true},
                 {"false", R::Ok, false},
                 {"yes", R::PrimitiveFailure, false},
                 {Vec2{1, 0}, R::JsonFailure, false}});
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Text has to be
    // a whole number, so "4.2" fails where the float 4.2 would be rounded. 3e10 and 99999999999
    // lie above 2147483647 and are refused.
    Check<std::int32_t>({{true, R::Ok, 1},
                         {2.5f, R::Ok, 2},
                         {3.5f, R::Ok, 4},
                         {-2.5f, R::Ok, -2},
                         {" 42 ", R::Ok, 42},
                         {"4.2", R::PrimitiveFailure, 0},
                         {3e10f, R::PrimitiveFailure, 0},
                         {"99999999999", R::PrimitiveFailure, 0}});
    Check<float>({{false, R::Ok, 0.0f}, {7, R::Ok, 7.0f}, {"0.25", R::Ok, 0.25f}, {"x", R::PrimitiveFailure, 0.0f}});
    Check<std::string>({{true, R::Ok, "True"}, {-5, R::Ok, "-5"}, {0.5f, R::Ok, "0.5"}, {"abc", R::Ok, "abc"}});
    // A scalar does not spread into a vector. Between vectors, going down drops z and going up
    // fills z with 0.
    Check<Vec2>({{0.5f, R::PrimitiveFailure, {}},
                 {true, R::PrimitiveFailure, {}},
                 {Vec2{1, 2}, R::Ok, {1, 2}},
                 {Vec3{1, 2, 3}, R::Ok, {1, 2}}});
    Check<Vec3>({{Vec2{1, 2}, R::Ok, {1, 2, 0}}, {"1,2,3", R::PrimitiveFailure, {}}});
}

TEST(InputValue, JsonRoundTripKeepsEveryKind) {
    const std::vector<InputValue> values = {InputValue(), true, 12, 0.75f, "棋盘", Vec2{1, -1}, Vec3{0.5f, 2, -3}};
    for (const auto& v : values) {
        const std::string text = v.ToJson().dump();
        EXPECT_EQ(InputValue::FromJson(nlohmann::json::parse(text)), v) << text;
    }
    EXPECT_EQ(Vec3(Vec3{1, 2, 3}).x, 1.0f);
    EXPECT_EQ(InputValue(Vec3{1, 2, 3}).ToJson().dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
}

TEST(InputValue, TextFormsOfValuesAndRecords) {
    EXPECT_EQ(InputValue().ToString(), "");
    EXPECT_EQ(InputValue(false).ToString(), "False");
    EXPECT_EQ(InputValue(Vec2{1, 2.5f}).ToString(), "(1.00, 2.50)");
    Data d;
    d.value = true;
    d.frame = 3;
    d.state = InputState::Input;
    EXPECT_EQ(d.ToString(), "value: True, frame: 3, state: Input");
}

TEST(InputValue, JsonNumbersOutOfRangeAreAConversionFailure) {
    // All of these parse as JSON but fit no kind. Cut to 32 bits, 4294967296 would become 0 and
    // 18446744073709551615 would become -1; 1e300 is finite as a double but beyond float.
    const char* refused[] = {"4294967296", "2147483648", "-2147483649", "18446744073709551615", "1e300", "-1e39",
                             R"({"x": 1e300, "y": 0})", R"({"x": 0, "y": 0, "z": -1e39})", "[1, 2]"};
    for (const char* text : refused) {
        // Starting from 7 instead of an empty value makes any write to the output visible.
        InputValue out = 7;
        EXPECT_EQ(InputValue::TryFromJson(nlohmann::json::parse(text), out), R::JsonFailure) << text;
        EXPECT_EQ(out, InputValue(7)) << text << " leaves the output alone";
        // FromJson has no result code to return, so a failure shows up as the None value.
        EXPECT_TRUE(InputValue::FromJson(nlohmann::json::parse(text)).IsNone()) << text;
    }
    // The limits themselves are still accepted; the long decimal is the largest float written out
    // as a double. null is a proper None value, hence Ok and not a failure.
    const std::pair<const char*, InputValue> accepted[] = {
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"3.4028234663852886e38", std::numeric_limits<float>::max()},
        {"null", InputValue()},
    };
    for (const auto& [text, value] : accepted) {
        InputValue out;
        EXPECT_EQ(InputValue::TryFromJson(nlohmann::json::parse(text), out), R::Ok) << text;
        EXPECT_EQ(out, value) << text;
    }
    float f = 0;
    EXPECT_EQ(InputValue("1e39").ConvertTo(f), R::PrimitiveFailure) << "a text beyond the float range";
}

TEST(InputValue, NonFiniteValuesSurviveTheJsonTextRoundTrip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no number for NaN or infinity, and the library would dump them as null, so they
    // travel as strings, also inside a vector.
    const struct {
        InputValue value;
        const char* json;
    } cases[] = {
        {nan, R"("NaN")"},
        {inf, R"("Infinity")"},
        {-inf, R"("-Infinity")"},
        {Vec2{nan, 1}, R"({"x":"NaN","y":1.0})"},
        {Vec3{inf, -inf, nan}, R"({"x":"Infinity","y":"-Infinity","z":"NaN"})"},
    };
    for (const auto& c : cases) {
        const std::string text = c.value.ToJson().dump();
        EXPECT_EQ(text, c.json);
        const InputValue back = InputValue::FromJson(nlohmann::json::parse(text));
        // NaN is unequal to itself, so the kind and the dumped text are compared instead of the
        // values.
        EXPECT_EQ(back.GetKind(), c.value.GetKind()) << text;
        EXPECT_EQ(back.ToJson().dump(), text) << "the same value comes back";
    }
    Vec2 v2;
    ASSERT_EQ(InputValue(Vec3{nan, 2, inf}).ConvertTo(v2), R::Ok);
    EXPECT_TRUE(std::isnan(v2.x));
    EXPECT_EQ(v2.y, 2.0f);
    Vec3 v3;
    ASSERT_EQ(InputValue(Vec2{1, -inf}).ConvertTo(v3), R::Ok);
    EXPECT_EQ(v3.y, -inf);
}

TEST(InputValue, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // C3 opens a two-byte sequence that "(" does not continue, and FF never occurs in UTF-8; E6 A3
    // 8B is a complete character.
    const InputValue text(std::string("a\xC3(\xFF\xE6\xA3\x8B"));
    std::string json;
    // dump() throws on invalid UTF-8 by default, so ToJson() has to replace the bad bytes before
    // it hands the text over.
    EXPECT_NO_THROW(json = text.ToJson().dump());
    EXPECT_EQ(json, "\"a\xEF\xBF\xBD(\xEF\xBF\xBD\xE6\xA3\x8B\"") << "bad parts are U+FFFD, 棋 stays";
    std::string out;
    EXPECT_EQ(text.ConvertTo(out), R::Ok);
    EXPECT_EQ(out, "a\xC3(\xFF\xE6\xA3\x8B") << "the value itself keeps its bytes";
}
