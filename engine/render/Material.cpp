/*
 * Keeps a material's named values in a map of variants, next to a shader that is never null. The
 * setters funnel into one store that does not consult the shader, so values survive a shader
 * change and may name uniforms it lacks. The getters look a name up once, convert between closely
 * related types, and fall back to a neutral default instead of throwing.
 */
#include "engine/render/Material.h"

#include "engine/core/Errors.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> s) : shader(std::move(s)) {
    // Together with the same test in SetShader this keeps the shader non-null, which HasProperty
    // relies on when it dereferences it.
    if (!shader) throw ArgumentNullError("A material needs a shader.");
    // Reads the member, because the parameter s has already been moved from.
    name = shader->Name();
}

void Material::SetShader(std::shared_ptr<const Shader> value) {
    if (!value) throw ArgumentNullError("A material needs a shader.");
    shader = std::move(value);
}

bool Material::HasProperty(std::string_view propertyName) const { return shader->HasUniform(propertyName); }

// The map's transparent comparison finds a string_view directly, so a std::string is built only
// for a new name. Overwriting also replaces the stored type: SetInt after SetFloat leaves an int.
void Material::Store(std::string_view propertyName, MaterialValue value) {
    auto it = parameters.find(propertyName);
    if (it == parameters.end()) parameters.emplace(std::string(propertyName), value);
    else it->second = value;
}

void Material::SetFloat(std::string_view n, float value) { Store(n, value); }
void Material::SetInt(std::string_view n, int value) { Store(n, value); }
void Material::SetVector(std::string_view n, glm::vec4 value) { Store(n, value); }
void Material::SetColor(std::string_view n, Rgba value) { Store(n, value); }
void Material::SetMatrix(std::string_view n, const glm::mat4& value) { Store(n, value); }
// A null texture stores an empty link rather than removing the parameter, so FindParameter still
// finds the name.
void Material::SetTexture(std::string_view n, const Texture* value) { Store(n, value ? value->Link() : TextureLink()); }

const MaterialValue* Material::FindParameter(std::string_view n) const {
    auto it = parameters.find(n);
    return it == parameters.end() ? nullptr : &it->second;
}

float Material::GetFloat(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    if (!v) return 0.0f;
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return float(*i);
    return 0.0f;
}

int Material::GetInt(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    if (!v) return 0;
    if (const int* i = std::get_if<int>(v)) return *i;
    // The conversion drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    if (const float* f = std::get_if<float>(v)) return int(*f);
    return 0;
}

glm::vec4 Material::GetVector(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    if (!v) return glm::vec4(0.0f);
    if (const glm::vec4* x = std::get_if<glm::vec4>(v)) return *x;
    // Channels map r, g, b, a to x, y, z, w unchanged; GetColor does the reverse.
    if (const Rgba* c = std::get_if<Rgba>(v)) return {c->r, c->g, c->b, c->a};
    return glm::vec4(0.0f);
}

Rgba Material::GetColor(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    if (!v) return Rgba::Clear();
    if (const Rgba* c = std::get_if<Rgba>(v)) return *c;
    if (const glm::vec4* x = std::get_if<glm::vec4>(v)) return {x->x, x->y, x->z, x->w};
    return Rgba::Clear();
}

glm::mat4 Material::GetMatrix(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    if (const glm::mat4* m = v ? std::get_if<glm::mat4>(v) : nullptr) return *m;
    return glm::mat4(1.0f);
}

const Texture* Material::GetTexture(std::string_view n) const {
    const MaterialValue* v = FindParameter(n);
    const TextureLink* t = v ? std::get_if<TextureLink>(v) : nullptr;
    // Null covers a missing name, a value of another type, and a link whose texture is gone.
    return t ? t->Get() : nullptr;
}

void Material::MakeTransparent() {
    state.blend = BlendMode::Alpha;
    state.depthWrite = false;
    // Qualified because the member function RenderQueue hides the namespace's name inside the
    // class. The other state, such as culling, is left as it was.
    state.renderQueue = engine::RenderQueue::Transparent;
}

} // namespace engine
