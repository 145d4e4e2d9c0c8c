// Shader files with includes: the input is split at lines "//@file" into up to six files
// S/0.glsl .. S/5.glsl, read from memory; S/0.glsl is the shader. A load either fails with an
// Error or gives code within the size limit whose declared uniforms all have identifier names.
#include "engine/core/Errors.h"
#include "engine/render/ShaderSource.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

using namespace engine;

namespace {

bool IsIdentifier(std::string_view t) {
    if (t.empty() || std::isdigit(static_cast<unsigned char>(t[0]))) return false;
    for (char c : t)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::map<std::filesystem::path, std::string> files;
    std::size_t start = 0;
    for (int i = 0; i < 6 && start <= input.size(); ++i) {
        std::size_t end = input.find("//@file\n", start);
        if (end == std::string_view::npos) end = input.size();
        files["S/" + std::to_string(i) + ".glsl"] = std::string(input.substr(start, end - start));
        start = end + 8;
    }
    const ShaderSource::FileReader read = [&](const std::filesystem::path& file) -> std::optional<std::string> {
        auto it = files.find(file.lexically_normal());
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    try {
        const ShaderSource source = ShaderSource::FromFile("S/0.glsl", "Shaders/Fuzz", read);
        if (source.code.size() > ShaderSource::MaxExpandedSize) std::abort();
        for (const ShaderUniform& u : source.DeclaredUniforms())
            if (!IsIdentifier(u.name) || u.arraySize < 1) std::abort();
        (void)source.ForStage(ShaderStage::Vertex, ShaderDialect::Glsl330Core);
        (void)source.ForStage(ShaderStage::Fragment, ShaderDialect::GlslEs300);
    } catch (const Error&) {
    }
    return 0;
}
