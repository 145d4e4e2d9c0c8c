#include "tesselinput/Data.h"
#include "tesselinput/InputValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace TesselInput;
using engine::Vec2;
using engine::Vec3;
using R = InputValue::ConvertResult;

namespace {

template <typename T>
struct Case {
    InputValue from;
    R result;
    T expected;
};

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
    Check<bool>({{true, R::Ok, true},
                 {0, R::Ok, false},
                 {-3, R::Ok, true},
                 {0.0f, R::Ok, false},
                 {" TRUE ", R::Ok, true},
                 {"false", R::Ok, false},
                 {"yes", R::PrimitiveFailure, false},
                 {Vec2{1, 0}, R::JsonFailure, false}});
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
