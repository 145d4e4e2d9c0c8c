/*
 * Converts input values between the kinds they can hold, and to and from JSON. ConvertTo copies
 * the value when the type already matches, uses FromPrimitive when a primitive is held, and
 * otherwise goes through ToJson and FromJsonObject; its result code tells which route failed. The
 * parsing helpers report bad or out-of-range input as an empty optional, which the callers turn
 * into a failure code. TryFromJson goes the other way and picks the kind from the JSON type.
 */
#include "tesselinput/InputValue.h"

#include "engine/text/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace TesselInput {
namespace {

// Returns a view into the caller's text, so the result must not outlive it. The casts to unsigned
// char are needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Accepts just the two words, in any letter case and with outer white space: " TRUE " gives true,
// while "1" and "yes" fail.
std::optional<bool> ParseBool(std::string_view text) {
    const auto t = Trim(text);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    // Copied because strtoll needs a terminated string, which a string_view does not promise.
    const std::string t(Trim(text));
    if (t.empty()) return std::nullopt;
    // strtoll does not clear errno on success, so an ERANGE left by an earlier call would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // The whole text must be used up: "12" passes, while "12.5" stops at the point and fails.
    if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
    // long long is wider than the target, so 3000000000 parses without ERANGE and has to be
    // refused here.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::string t(Trim(text));
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    // Both tests are needed: a number too small for float may also set ERANGE but is kept as the
    // tiny or zero result, and the text "inf" gives infinity without a range error.
    if (errno == ERANGE && std::isinf(v)) return std::nullopt; // a finite text beyond the float range
    return v;
}

// JSON has no numbers for NaN and the infinities: they are written as these texts.
constexpr std::string_view NaNText = "NaN";
constexpr std::string_view InfinityText = "Infinity";
constexpr std::string_view MinusInfinityText = "-Infinity";

nlohmann::json FloatJson(float f) {
    if (std::isnan(f)) return NaNText;
    if (std::isinf(f)) return f > 0 ? InfinityText : MinusInfinityText;
    return f;
}

// A JSON number in the float range, or one of the texts of FloatJson.
std::optional<float> JsonFloat(const nlohmann::json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == NaNText) return std::numeric_limits<float>::quiet_NaN();
        if (s == InfinityText) return std::numeric_limits<float>::infinity();
        if (s == MinusInfinityText) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Tested before the cast, because converting a double outside the float range is undefined;
    // 1e39 fails here.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// The text with every ill-formed UTF-8 part replaced by U+FFFD, as JSON needs it.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The loop header has no step of its own; it relies on Next to move pos past the part it read.
    for (std::size_t pos = 0; pos < text.size();) out += engine::Utf8::Encode(engine::Utf8::Next(text, pos));
    return out;
}

std::optional<std::int32_t> FloatToInt(float f) {
    if (!std::isfinite(f)) return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Double holds both int32 limits
    // exactly, whereas a float would round 2147483647 up to 2147483648 and let that value through
    // the range check.
    const double r = std::nearbyint(static_cast<double>(f)); // halves to even
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::string FloatText(float f) { return fmt::format("{}", f); }

// The primitive rules: target from one of bool, int32, float, text.
template <typename T>
std::optional<T> FromPrimitive(const std::variant<std::monostate, bool, std::int32_t, float, std::string, engine::Vec2, engine::Vec3>& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
        // NaN compares unequal to zero, so it converts to true.
        if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
        if (auto* s = std::get_if<std::string>(&v)) return ParseBool(*s);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        if (auto* f = std::get_if<float>(&v)) return FloatToInt(*f);
        if (auto* s = std::get_if<std::string>(&v)) return ParseInt(*s);
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
        // Floats have 24 bits of precision, so large integers may be rounded: 16777217 becomes
        // 16777216.
        if (auto* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
        if (auto* s = std::get_if<std::string>(&v)) return ParseFloat(*s);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* b = std::get_if<bool>(&v)) return std::string(*b ? "True" : "False");
        if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
        if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
    }
    return std::nullopt; // vectors are not made from primitives
}

// Reads a JSON object's fields by name into T; primitives cannot be read from an object.
template <typename T>
std::optional<T> FromJsonObject(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto field = [&](const char* name) -> std::optional<float> {
        auto it = j.find(name);
        // A missing field counts as 0, so {"x": 1} reads as (1, 0); a field that is present but
        // unusable fails the whole vector.
        if (it == j.end()) return 0.0f;
        return JsonFloat(*it);
    };
    if constexpr (std::is_same_v<T, engine::Vec2>) {
        auto x = field("x"), y = field("y");
        if (!x || !y) return std::nullopt;
        return engine::Vec2{*x, *y};
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        auto x = field("x"), y = field("y"), z = field("z");
        if (!x || !y || !z) return std::nullopt;
        return engine::Vec3{*x, *y, *z};
    } else {
        return std::nullopt;
    }
}

} // namespace

bool InputValue::IsPrimitive() const {
    const Kind k = GetKind();
    return k == Kind::Bool || k == Kind::Int || k == Kind::Float || k == Kind::Text;
}

// On failure out keeps its old value. An empty value is not a primitive, so it takes the JSON
// route, where null is no object, and ends in JsonFailure.
template <typename T>
InputValue::ConvertResult InputValue::ConvertTo(T& out) const {
    if (const T* held = std::get_if<T>(&value)) {
        out = *held;
        return ConvertResult::Ok;
    }
    if (IsPrimitive()) {
        auto converted = FromPrimitive<T>(value);
        if (!converted) return ConvertResult::PrimitiveFailure;
        out = std::move(*converted);
        return ConvertResult::Ok;
    }
    try {
        // Vectors convert by field name: (1, 2, 3) read as a Vec2 gives (1, 2), and (1, 2) read as
        // a Vec3 gives (1, 2, 0). Asking for a primitive fails, since FromJsonObject reads only
        // vectors.
        const std::string text = ToJson().dump();
        auto converted = FromJsonObject<T>(nlohmann::json::parse(text));
        if (!converted) return ConvertResult::JsonFailure;
        out = std::move(*converted);
        return ConvertResult::Ok;
    } catch (const nlohmann::json::exception&) {
        return ConvertResult::JsonFailure;
    }
}

// The template's body is in this source file, so the types used elsewhere must be instantiated
// here; a new kind needs its own line and a TypeName.
template InputValue::ConvertResult InputValue::ConvertTo<bool>(bool&) const;
template InputValue::ConvertResult InputValue::ConvertTo<std::int32_t>(std::int32_t&) const;
template InputValue::ConvertResult InputValue::ConvertTo<float>(float&) const;
template InputValue::ConvertResult InputValue::ConvertTo<std::string>(std::string&) const;
template InputValue::ConvertResult InputValue::ConvertTo<engine::Vec2>(engine::Vec2&) const;
template InputValue::ConvertResult InputValue::ConvertTo<engine::Vec3>(engine::Vec3&) const;

template <> std::string_view InputValue::TypeName<bool>() { return "bool"; }
template <> std::string_view InputValue::TypeName<std::int32_t>() { return "std::int32_t"; }
template <> std::string_view InputValue::TypeName<float>() { return "float"; }
template <> std::string_view InputValue::TypeName<std::string>() { return "std::string"; }
template <> std::string_view InputValue::TypeName<engine::Vec2>() { return "engine::Vec2"; }
template <> std::string_view InputValue::TypeName<engine::Vec3>() { return "engine::Vec3"; }

// Vectors are cut to two decimals, so (1, 2.5) gives "(1.00, 2.50)"; this text is not a way to
// store them exactly, unlike ToJson.
std::string InputValue::ToString() const {
    switch (GetKind()) {
    case Kind::None: return {};
    case Kind::Bool: return std::get<bool>(value) ? "True" : "False";
    case Kind::Int: return std::to_string(std::get<std::int32_t>(value));
    case Kind::Float: return FloatText(std::get<float>(value));
    case Kind::Text: return std::get<std::string>(value);
    case Kind::Vec2: {
        const auto v = std::get<engine::Vec2>(value);
        return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
    }
    case Kind::Vec3: {
        const auto v = std::get<engine::Vec3>(value);
        return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    }
    }
    return {};
}

nlohmann::json InputValue::ToJson() const {
    switch (GetKind()) {
    case Kind::None: return nullptr;
    case Kind::Bool: return std::get<bool>(value);
    case Kind::Int: return std::get<std::int32_t>(value);
    case Kind::Float: return FloatJson(std::get<float>(value));
    case Kind::Text: return ValidUtf8(std::get<std::string>(value));
    case Kind::Vec2: {
        const auto v = std::get<engine::Vec2>(value);
        // Each inner pair starts with a string, so the JSON library builds an object rather than
        // an array, and FromJsonObject can find the fields by name.
        return {{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}};
    }
    case Kind::Vec3: {
        const auto v = std::get<engine::Vec3>(value);
        return {{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}};
    }
    }
    return nullptr;
}

// Leaves out unchanged on failure. The order of the tests matters, because the later number and
// string tests also match values that earlier branches must take.
InputValue::ConvertResult InputValue::TryFromJson(const nlohmann::json& j, InputValue& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_unsigned()) {
        // Compared as unsigned before any narrowing: 18446744073709551615 read as a signed 64-bit
        // number would typically turn into -1 and pass the range check below.
        if (j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return ConvertResult::JsonFailure;
        out = static_cast<std::int32_t>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        const std::int64_t i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return ConvertResult::JsonFailure;
        out = static_cast<std::int32_t>(i);
    } else if (j.is_number() || (j.is_string() && JsonFloat(j))) {
        // The three texts that FloatJson writes come back as floats, so this branch has to stand
        // before the one for plain strings.
        const auto f = JsonFloat(j);
        if (!f) return ConvertResult::JsonFailure;
        out = *f;
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_object()) {
        // The presence of "z" alone decides the kind: {"z": 3} becomes the Vec3 (0, 0, 3), and an
        // empty object becomes the Vec2 (0, 0).
        if (j.contains("z")) {
            auto v = FromJsonObject<engine::Vec3>(j);
            if (!v) return ConvertResult::JsonFailure;
            out = *v;
        } else {
            auto v = FromJsonObject<engine::Vec2>(j);
            if (!v) return ConvertResult::JsonFailure;
            out = *v;
        }
    } else if (j.is_null()) {
        // Null counts as success with an empty value, matching what ToJson writes for one.
        out = InputValue();
    } else {
        return ConvertResult::JsonFailure;
    }
    return ConvertResult::Ok;
}

// A failure and a JSON null both give an empty value here; callers that must tell them apart need
// TryFromJson.
InputValue InputValue::FromJson(const nlohmann::json& j) {
    InputValue v;
    return TryFromJson(j, v) == ConvertResult::Ok ? v : InputValue();
}

} // namespace TesselInput
