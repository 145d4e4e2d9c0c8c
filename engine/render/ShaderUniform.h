#pragma once
// One uniform a shader declares: its name and GLSL type, as the material system sees it.

#include <string>
#include <string_view>

namespace engine {

enum class UniformType { Float, Int, Bool, Vec2, Vec3, Vec4, IVec2, IVec3, IVec4, Mat3, Mat4, Sampler2D, Other };

struct ShaderUniform {
    std::string name;                    // without an array suffix: "_Colors", not "_Colors[0]"
    UniformType type = UniformType::Other;
    int arraySize = 1;
    bool active = true;                  // false when the compiler dropped it as unused (GL only)

    bool operator==(const ShaderUniform&) const = default;
};

// The GLSL spelling ("vec4", "sampler2D"); "other" for types the engine does not feed.
std::string_view UniformTypeName(UniformType type);
// The type for a GLSL type name; Other when the engine does not feed it.
UniformType UniformTypeFromName(std::string_view glslName);

} // namespace engine
