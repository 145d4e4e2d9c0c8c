/*
 * Translates between uniform types and GLSL type names by searching one table in both directions,
 * so a single entry serves both.
 */
#include "engine/render/ShaderUniform.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The count is part of the type: adding a pair means raising it too.
constexpr std::array<std::pair<UniformType, std::string_view>, 12> Names{{
    {UniformType::Float, "float"},
    {UniformType::Int, "int"},
    {UniformType::Bool, "bool"},
    {UniformType::Vec2, "vec2"},
    {UniformType::Vec3, "vec3"},
    {UniformType::Vec4, "vec4"},
    {UniformType::IVec2, "ivec2"},
    {UniformType::IVec3, "ivec3"},
    {UniformType::IVec4, "ivec4"},
    {UniformType::Mat3, "mat3"},
    {UniformType::Mat4, "mat4"},
    {UniformType::Sampler2D, "sampler2D"},
}};

} // namespace

std::string_view UniformTypeName(UniformType type) {
    for (const auto& [t, n] : Names)
        if (t == type) return n;
    return "other";
}

UniformType UniformTypeFromName(std::string_view glslName) {
    for (const auto& [t, n] : Names)
        if (n == glslName) return t;
    // Only exact names match; one without an entry, such as `mat2`, ends here.
    return UniformType::Other;
}

} // namespace engine
