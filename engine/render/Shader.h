#pragma once
// A shader program built on the current device from one GLSL file (see ShaderSource for the file
// layout), with the uniforms it declares.
//
// The declared uniforms answer Material::HasProperty. On the GL device they come from the linked
// program's reflection, completed by the parsed declarations the compiler dropped as unused (marked
// inactive), so both devices list the same names. A compile or link failure throws Error naming
// the shader and quoting the compiler's log.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader {
public:
    explicit Shader(const ShaderSource& source);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Reads and builds a shader file; `name` names it in messages ("Shaders/BoardDisplay").
    static std::shared_ptr<Shader> FromFile(const std::filesystem::path& file, std::string name);
    // Resources::Load<Shader>(path): see RenderLoaders.h.
    static std::shared_ptr<Shader> LoadResource(const std::string& path);

    const std::string& Name() const { return name; }
    const std::vector<ShaderUniform>& Uniforms() const { return storage->Uniforms(); }
    // The declared uniform of that name, or null.
    const ShaderUniform* FindUniform(std::string_view uniformName) const;
    bool HasUniform(std::string_view uniformName) const { return FindUniform(uniformName) != nullptr; }
    DeviceShader& Storage() const { return *storage; }

private:
    std::string name;
    std::unique_ptr<DeviceShader> storage;
};

} // namespace engine
