#pragma once
// Shaders found by name: "Shaders/UI", "Hidden/InputScrollView" name files below the assets root
// (assets/Shaders/UI.glsl, assets/Hidden/InputScrollView.glsl).
//
// A shader is compiled on the current device the first time it is asked for and shared while
// anyone holds it; the library keeps only weak references, so a shader never outlives the
// device it was made on (objects made on a device are destroyed before it) and the next device
// compiles its own.

#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace engine {

class ShaderLibrary {
public:
    ShaderLibrary() = delete;
    // The shader of that name, or null (with a warning) when there is no such file. A shader that
    // fails to compile throws, as Shader::FromFile does.
    static std::shared_ptr<const Shader> Find(const std::string& name);
    // Forgets every shader found so far (those still held stay alive with their holders).
    static void Forget();
};

} // namespace engine
