#pragma once
// The dynamically typed value that controls post to the registry: none, a boolean, a 32-bit
// integer, a 32-bit float, a text, a Vec2 or a Vec3.
//
// ConvertTo<T> implements the registry's conversion rules, for T among those seven types:
// - the value already is a T: it is returned as it is;
// - a primitive (boolean, integer, float, text) converts by the primitive rules: booleans are 1
//   and 0 as numbers and "True"/"False" as text; a number is true when it is not zero; a float
//   becomes an integer rounded half to even (out of range fails); a text is parsed (surrounding
//   blanks allowed; "true"/"false" in any case for booleans), a bad text fails; no primitive
//   becomes a Vec2 or a Vec3 (a PrimitiveFailure);
// - anything else goes through a JSON round trip: written as an object of its fields, read back
//   as T with fields matched by name (a Vec3 read as a Vec2 gives x and y; a missing field stays
//   zero); a JSON object cannot be read as a primitive (a JsonFailure).
//
// The JSON form keeps every value: NaN and the infinities, which JSON numbers cannot hold, are
// written as the texts "NaN", "Infinity" and "-Infinity" and read back as floats (so a text value
// of exactly one of those reads back as that float); a text that is not UTF-8 is written with
// U+FFFD for each ill-formed part. Reading refuses integers outside 32 bits and numbers beyond the
// float range instead of wrapping or rounding them to infinity; a text beyond the float range
// does not convert to a float either.

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace TesselInput {

class InputValue {
public:
    enum class Kind { None = 0, Bool = 1, Int = 2, Float = 3, Text = 4, Vec2 = 5, Vec3 = 6 };
    enum class ConvertResult { Ok, PrimitiveFailure, JsonFailure };

    InputValue() = default;
    InputValue(bool v) : value(v) {}
    InputValue(std::int32_t v) : value(v) {}
    InputValue(float v) : value(v) {}
    // Doubles are narrowed to the 32-bit float that the registry keeps.
    InputValue(double v) : value(static_cast<float>(v)) {}
    InputValue(std::string v) : value(std::move(v)) {}
    InputValue(const char* v) : value(std::string(v)) {}
    InputValue(engine::Vec2 v) : value(v) {}
    InputValue(engine::Vec3 v) : value(v) {}

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    // A boolean, a number or a text.
    bool IsPrimitive() const;

    template <typename T>
    bool Is() const { return std::holds_alternative<T>(value); }
    // The held T, or null.
    template <typename T>
    const T* TryGet() const { return std::get_if<T>(&value); }

    // Converts by the rules above; `out` is written only on success.
    template <typename T>
    ConvertResult ConvertTo(T& out) const;

    // The value's text as the logs show it: "True", "3", "0.5", "(1.00, 2.00)"; none is "".
    std::string ToString() const;
    // Primitives as JSON scalars, vectors as objects of their fields; none is null.
    nlohmann::json ToJson() const;
    // The inverse of ToJson: scalars by their JSON type, objects with z as a Vec3, else a Vec2.
    // JsonFailure for what no value holds (arrays, numbers out of range); `out` is then unchanged.
    static ConvertResult TryFromJson(const nlohmann::json& json, InputValue& out);
    // TryFromJson's value, or none when it fails.
    static InputValue FromJson(const nlohmann::json& json);

    // Names used in conversion messages: "bool", "std::int32_t", "float", "std::string",
    // "engine::Vec2", "engine::Vec3".
    template <typename T>
    static std::string_view TypeName();

    bool operator==(const InputValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, float, std::string, engine::Vec2, engine::Vec3> value;
};

template <> std::string_view InputValue::TypeName<bool>();
template <> std::string_view InputValue::TypeName<std::int32_t>();
template <> std::string_view InputValue::TypeName<float>();
template <> std::string_view InputValue::TypeName<std::string>();
template <> std::string_view InputValue::TypeName<engine::Vec2>();
template <> std::string_view InputValue::TypeName<engine::Vec3>();

} // namespace TesselInput
