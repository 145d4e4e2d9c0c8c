/*
 * Builds a shader's storage on the current device, which must exist by then, and searches its
 * uniforms by exact name.
 */
#include "engine/render/Shader.h"

namespace engine {

Shader::Shader(const ShaderSource& source)
    : name(source.name), storage(GraphicsDevice::Current().CreateShader(source)) {}

std::shared_ptr<Shader> Shader::FromFile(const std::filesystem::path& file, std::string name) {
    return std::make_shared<Shader>(ShaderSource::FromFile(file, std::move(name)));
}

// The result points into the storage's list; don't keep it beyond the shader.
const ShaderUniform* Shader::FindUniform(std::string_view uniformName) const {
    for (const ShaderUniform& u : storage->Uniforms())
        if (u.name == uniformName) return &u;
    return nullptr;
}

} // namespace engine
