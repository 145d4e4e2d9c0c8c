/*
 * Shares compiled shaders by name through a map of weak references, compiling again once the last
 * holder has let go.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, std::weak_ptr<const Shader>>& Shared() {
    static std::map<std::string, std::weak_ptr<const Shader>> shared;
    return shared;
}

} // namespace

void ShaderLibrary::Forget() { Shared().clear(); }

std::shared_ptr<const Shader> ShaderLibrary::Find(const std::string& name) {
    auto& shared = Shared();
    // A new name gets an empty entry, which locks to null just as an expired one does; both go on
    // to the file.
    if (auto held = shared[name].lock()) return held;
    const auto file = Resources::FindFile(name, {".glsl"});
    if (file.empty()) {
        Log::Warning("Shader not found: " + name);
        return nullptr;
    }
    std::shared_ptr<const Shader> shader = Shader::FromFile(file, name);
    shared[name] = shader;
    return shader;
}

} // namespace engine
