#pragma once
// The text of one shader: both stages in one GLSL file.
//
// File layout: code outside any section is shared by both stages; `#ifdef VERTEX` ... `#endif` and
// `#ifdef FRAGMENT` ... `#endif` hold what only one stage sees. The file has no `#version` line: the
// engine puts "#version 330 core" (or "#version 300 es" with highp default precision) in front,
// then "#define VERTEX" or "#define FRAGMENT", then "#line 1", so compiler logs name the file's own
// line numbers. A line `#include "file"` takes in another file, found beside the including one
// (shared pieces live in assets/Shaders/Include/); each file is read once per load however often
// it is included, and cycles, nesting deeper than MaxIncludeDepth and a text longer than
// MaxExpandedSize are errors. Vertex inputs are found by name (see VertexAttribute below).
//
// The declared uniforms come from a small parser of `uniform <type> <name>[, <name>][[N]];`
// statements (comments stripped, qualifiers such as highp skipped, blocks ignored), so a device
// that cannot compile GLSL still knows every parameter a shader takes.

#include "engine/render/ShaderUniform.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderStage { Vertex, Fragment };
enum class ShaderDialect { Glsl330Core, GlslEs300 };

// Names of the vertex inputs and the attribute slots the engine binds them to.
namespace VertexAttribute {
inline constexpr const char* Position = "aPosition"; // vec3, slot 0
inline constexpr const char* Normal = "aNormal";     // vec3, slot 1 (0, 0, 1 when a mesh has none)
inline constexpr const char* TexCoord = "aTexCoord"; // vec2, slot 2 (0, 0 when a mesh has none)
inline constexpr const char* Color = "aColor";       // vec4, slot 3 (white when a mesh has none)
} // namespace VertexAttribute

struct ShaderSource {
    static constexpr int MaxIncludeDepth = 8;                 // files including files
    static constexpr std::size_t MaxExpandedSize = 1u << 20; // bytes of code with every include

    // A file's text, or nothing when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

    std::string name; // for messages: the resource path, e.g. "Shaders/BoardDisplay"
    std::string code;

    // Reads a shader file and its includes; throws Error naming the shader when a file cannot be
    // read or the includes break a limit above.
    static ShaderSource FromFile(const std::filesystem::path& file, std::string name);
    // The same with the files read by `read` instead of from the disk.
    static ShaderSource FromFile(const std::filesystem::path& file, std::string name, const FileReader& read);

    // The complete text for one stage in one dialect, ready for the compiler.
    std::string ForStage(ShaderStage stage, ShaderDialect dialect) const;
    // Every uniform declared in the code (both stages), in order of first declaration.
    std::vector<ShaderUniform> DeclaredUniforms() const;
};

// Parses uniform declarations out of GLSL text (see the header comment).
std::vector<ShaderUniform> ParseDeclaredUniforms(std::string_view code);

} // namespace engine
