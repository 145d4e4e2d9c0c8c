#pragma once
// A shader's storage on the GL device: the linked program and the uniforms it is fed on every
// draw, each with its location, its texture unit (samplers, numbered in declaration order) and
// whether it is one of the standard values the device supplies itself (matrices, camera, light,
// screen size) rather than a material property.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/ShaderUniform.h"

#include <string>
#include <vector>

namespace engine {

// Uniforms the device feeds on every draw, whatever the material holds.
enum class StandardUniform {
    None, Model, View, Projection, ViewProjection, NormalMatrix, CameraPosition, LightDirection, LightColor,
    AmbientColor, ScreenSize
};

struct GlUniform {
    std::string name;
    UniformType type = UniformType::Other;
    int location = -1;
    int unit = -1; // texture unit of a sampler
    StandardUniform standard = StandardUniform::None;
};

class GlShader final : public DeviceShader {
public:
    // Compiles and links `source` for `dialect` (vertex and fragment stages) and lists its
    // uniforms; throws Error with the driver's log when a stage does not compile or link.
    GlShader(const ShaderSource& source, ShaderDialect dialect);
    ~GlShader() override;

    unsigned program = 0;
    std::vector<GlUniform> fed; // the active uniforms with a location

private:
    GlShader(unsigned linkedProgram, const ShaderSource& source);
};

// Compiles and links the vertex and fragment stages of `source` into a program, with the vertex
// attributes at the device's fixed slots; throws Error naming the shader and the stage.
unsigned LinkGlShaderProgram(const ShaderSource& source, ShaderDialect dialect);

} // namespace engine
