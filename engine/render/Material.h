#pragma once
// A material: a shader, named parameters for its uniforms, and the render state of its draws.
//
// Parameters are stored by name whatever the shader declares (as a property sheet is), and
// HasProperty answers from the shader's declared uniforms only. At draw time every uniform of
// the shader is fed: from the parameter of that name converted to the uniform's type, or zero
// (a white texture for samplers) when the material has none, so one material never sees another's
// leftovers. Uniforms that the engine sets per draw (see RenderPass) take the engine's values.
// Colours are passed as they are: the engine renders in gamma space.
// Copying a material makes an instance: same shader, own copy of parameters and state.
// Textures are held by a link that reads as absent once the texture is destroyed: a material
// never samples freed memory; a texture gone is a missing one (white at draw time).

#include "engine/core/Rgba.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using MaterialValue = std::variant<float, int, glm::vec4, Rgba, glm::mat4, TextureLink>;

class Material {
public:
    static constexpr const char* MainColorName = "_Color";
    static constexpr const char* MainTextureName = "_MainTex";

    explicit Material(std::shared_ptr<const Shader> shader);
    // Resources::Load<Material>(path): see RenderLoaders.h.
    static std::shared_ptr<Material> LoadResource(const std::string& path);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<const Shader>& GetShader() const { return shader; }
    // Keeps the parameters; HasProperty then answers for the new shader.
    void SetShader(std::shared_ptr<const Shader> value);

    // Whether the shader declares a uniform of that name.
    bool HasProperty(std::string_view propertyName) const;

    void SetFloat(std::string_view propertyName, float value);
    void SetInt(std::string_view propertyName, int value);
    void SetVector(std::string_view propertyName, glm::vec4 value);
    void SetColor(std::string_view propertyName, Rgba value);
    void SetMatrix(std::string_view propertyName, const glm::mat4& value);
    void SetTexture(std::string_view propertyName, const Texture* value);

    // The stored value, converted where it makes sense (int and float, colour and vector);
    // zero (identity for a matrix, null for a texture) when the material has no such parameter.
    float GetFloat(std::string_view propertyName) const;
    int GetInt(std::string_view propertyName) const;
    glm::vec4 GetVector(std::string_view propertyName) const;
    Rgba GetColor(std::string_view propertyName) const;
    glm::mat4 GetMatrix(std::string_view propertyName) const;
    const Texture* GetTexture(std::string_view propertyName) const;
    // The stored value, or null.
    const MaterialValue* FindParameter(std::string_view propertyName) const;
    const std::map<std::string, MaterialValue, std::less<>>& Parameters() const { return parameters; }

    // The main colour ("_Color") and main texture ("_MainTex").
    Rgba Color() const { return GetColor(MainColorName); }
    void SetColor(Rgba value) { SetColor(MainColorName, value); }
    const Texture* MainTexture() const { return GetTexture(MainTextureName); }
    void SetMainTexture(const Texture* value) { SetTexture(MainTextureName, value); }

    const RenderState& State() const { return state; }
    void SetState(const RenderState& value) { state = value; }
    BlendMode Blend() const { return state.blend; }
    void SetBlend(BlendMode value) { state.blend = value; }
    bool DepthWrite() const { return state.depthWrite; }
    void SetDepthWrite(bool value) { state.depthWrite = value; }
    CullMode Cull() const { return state.cull; }
    void SetCull(CullMode value) { state.cull = value; }
    int RenderQueue() const { return state.renderQueue; }
    void SetRenderQueue(int value) { state.renderQueue = value; }
    // Alpha blending, no depth writes, transparent queue: the usual set-up of a see-through material.
    void MakeTransparent();

private:
    void Store(std::string_view propertyName, MaterialValue value);

    std::string name;
    std::shared_ptr<const Shader> shader;
    std::map<std::string, MaterialValue, std::less<>> parameters;
    RenderState state;
};

} // namespace engine
