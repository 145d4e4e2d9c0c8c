/*
 * Turns shader source into a linked GL program and the list of uniforms that a render pass feeds
 * on each draw. Both stages are compiled and linked first; the private constructor then goes
 * through the declared and reflected uniforms, gives each sampler it keeps a texture unit and
 * marks the names that the device supplies itself. Locations and units are settled here once, so
 * drawing needs no location lookups.
 */
#include "engine/gl/GlShader.h"

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlUniformReflection.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace engine {
namespace {

StandardUniform StandardOf(std::string_view name) {
    static constexpr std::pair<std::string_view, StandardUniform> Names[] = {
        {"_ModelMatrix", StandardUniform::Model},
        {"_ViewMatrix", StandardUniform::View},
        {"_ProjectionMatrix", StandardUniform::Projection},
        {"_ViewProjection", StandardUniform::ViewProjection},
        {"_NormalMatrix", StandardUniform::NormalMatrix},
        {"_CameraPosition", StandardUniform::CameraPosition},
        {"_LightDirection", StandardUniform::LightDirection},
        {"_LightColor", StandardUniform::LightColor},
        {"_AmbientColor", StandardUniform::AmbientColor},
        {"_ScreenSize", StandardUniform::ScreenSize},
    };
    // The match is exact and case-sensitive; a name not in the table is left for the material to
    // supply.
    for (const auto& [n, s] : Names)
        if (n == name) return s;
    return StandardUniform::None;
}

GLuint CompileStage(const ShaderSource& source, ShaderStage stage, ShaderDialect dialect) {
    const bool vertex = stage == ShaderStage::Vertex;
    return CompileGlShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, source.ForStage(stage, dialect),
                           fmt::format("Shader '{}' failed to compile its {} stage", source.name,
                                       vertex ? "vertex" : "fragment"));
}

} // namespace

unsigned LinkGlShaderProgram(const ShaderSource& source, ShaderDialect dialect) {
    const GLuint vs = CompileStage(source, ShaderStage::Vertex, dialect);
    GLuint fs = 0;
    // A fragment stage that fails would otherwise leave the vertex shader behind, as LinkGlProgram
    // has not received it yet.
    try {
        fs = CompileStage(source, ShaderStage::Fragment, dialect);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    // glBindAttribLocation takes effect only at the next link, so LinkGlProgram has to run this
    // callback before it links. Slots 0 to 3 are the same for each program linked here.
    return LinkGlProgram({vs, fs}, fmt::format("Shader '{}' failed to link", source.name), [](unsigned program) {
        glBindAttribLocation(program, 0, VertexAttribute::Position);
        glBindAttribLocation(program, 1, VertexAttribute::Normal);
        glBindAttribLocation(program, 2, VertexAttribute::TexCoord);
        glBindAttribLocation(program, 3, VertexAttribute::Color);
    });
}

GlShader::GlShader(const ShaderSource& source, ShaderDialect dialect)
    : GlShader(LinkGlShaderProgram(source, dialect), source) {}

GlShader::GlShader(unsigned linkedProgram, const ShaderSource& source)
    : DeviceShader(DeclaredUniforms(linkedProgram, source)), program(linkedProgram) {
    glUseProgram(program);
    int nextUnit = 0;
    for (const ShaderUniform& u : Uniforms()) {
        if (!u.active) continue;
        GlUniform g;
        g.name = u.name;
        g.type = u.type;
        g.location = glGetUniformLocation(program, u.name.c_str());
        g.standard = StandardOf(u.name);
        // Skipped before a unit is taken, so units have no gaps: with three samplers of which the
        // second is inactive, the others get 0 and 1.
        if (g.location < 0) continue;
        if (u.type == UniformType::Sampler2D) {
            g.unit = nextUnit++;
            glUniform1i(g.location, g.unit);
        }
        fed.push_back(std::move(g));
    }
    glUseProgram(0);
}

GlShader::~GlShader() {
    if (DeviceAlive()) glDeleteProgram(program);
}

} // namespace engine
