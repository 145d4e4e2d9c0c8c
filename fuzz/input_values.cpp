// Values of the input registry from JSON, and texts of any bytes: every text form, JSON form and
// conversion of the value must work without throwing, and the JSON text round trip must give the
// same value back (NaN included; a text that is not UTF-8 comes back with U+FFFD in its bad parts,
// and the texts "NaN", "Infinity" and "-Infinity" come back as the floats they name).
#include "engine/text/Utf8.h"
#include "tesselinput/InputValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using namespace TesselInput;

namespace {

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Equality where NaN equals NaN: the round trip must keep a NaN as a NaN.
bool Same(const InputValue& a, const InputValue& b) {
    if (a.GetKind() != b.GetKind()) return false;
    if (auto* f = a.TryGet<float>()) return SameFloat(*f, *b.TryGet<float>());
    if (auto* v = a.TryGet<engine::Vec2>()) {
        auto* w = b.TryGet<engine::Vec2>();
        return SameFloat(v->x, w->x) && SameFloat(v->y, w->y);
    }
    if (auto* v = a.TryGet<engine::Vec3>()) {
        auto* w = b.TryGet<engine::Vec3>();
        return SameFloat(v->x, w->x) && SameFloat(v->y, w->y) && SameFloat(v->z, w->z);
    }
    return a == b;
}

template <typename T>
void Convert(const InputValue& v) {
    T out{};
    (void)v.ConvertTo(out);
}

// What the round trip of `v` gives back.
InputValue Expected(const InputValue& v) {
    const std::string* text = v.TryGet<std::string>();
    if (!text) return v;
    if (*text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (*text == "Infinity") return std::numeric_limits<float>::infinity();
    if (*text == "-Infinity") return -std::numeric_limits<float>::infinity();
    std::string valid;
    for (char32_t c : engine::Utf8::Decode(*text)) valid += engine::Utf8::Encode(c);
    return valid;
}

void Exercise(const InputValue& v) {
    (void)v.ToString();
    const std::string text = v.ToJson().dump();
    const InputValue back = InputValue::FromJson(nlohmann::json::parse(text));
    if (!Same(back, Expected(v))) std::abort();
    Convert<bool>(v);
    Convert<std::int32_t>(v);
    Convert<float>(v);
    Convert<std::string>(v);
    Convert<engine::Vec2>(v);
    Convert<engine::Vec3>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    if (mode % 3 == 0) {
        // JSON text read as a value.
        nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
        if (json.is_discarded()) return 0;
        Exercise(InputValue::FromJson(json));
    } else if (mode % 3 == 1) {
        // Any bytes as a text value.
        Exercise(InputValue(std::string(reinterpret_cast<const char*>(data), size)));
    } else {
        // Raw floats (NaN and infinities included) as a float, a Vec2 and a Vec3.
        float f[3] = {0, 0, 0};
        std::memcpy(f, data, std::min(size, sizeof f));
        Exercise(InputValue(f[0]));
        Exercise(InputValue(engine::Vec2{f[0], f[1]}));
        Exercise(InputValue(engine::Vec3{f[0], f[1], f[2]}));
    }
    return 0;
}
