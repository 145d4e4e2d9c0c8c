// GlDevice::Render: one render pass into the back buffer or a render texture.
#include "engine/gl/GlDevice.h"

#include "engine/gl/GlContext.h"
#include "engine/gl/GlDeviceImpl.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/GlTexture.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {
namespace {

// Sets or clears each state it covers on both branches, because GL keeps state between calls: a
// setting left out here would leak from one material's draw into the next. Draws can therefore mix
// materials in any order.
void ApplyState(const RenderState& s) {
    if (s.blend == BlendMode::Alpha) {
        glEnable(GL_BLEND);
        // Alpha gets its own source factor so that blending over an opaque target keeps it opaque:
        // source alpha 0.5 over stored alpha 1 gives 0.5 * 1 + 1 * 0.5 = 1, where GL_SRC_ALPHA
        // would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // GL writes no depth while the depth test is disabled, so depthWrite has an effect only
    // together with depthTest.
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (s.depthOffsetFactor != 0.0f || s.depthOffsetUnits != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(s.depthOffsetFactor, s.depthOffsetUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Values shared by the draws of one pass, worked out once in Render. They are still uploaded for
// each draw, since uniform values belong to a program and the program can change between draws;
// only the model matrix comes from the draw itself.
struct FrameValues {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 camera{0.0f};
    glm::vec3 light{0.0f, 0.0f, 1.0f};
    glm::vec4 lightColor{1.0f};
    glm::vec4 ambient{0.0f};
    glm::vec4 screen{1.0f};
};

void FeedStandard(const GlUniform& u, const FrameValues& f, const glm::mat4& model) {
    switch (u.standard) {
    case StandardUniform::Model: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model)); break;
    case StandardUniform::View: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.view)); break;
    case StandardUniform::Projection: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.projection)); break;
    case StandardUniform::ViewProjection: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.viewProjection)); break;
    case StandardUniform::NormalMatrix: {
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
        // model scaled by (2, 1, 1) scales normals by (0.5, 1, 1). The result need not have unit
        // length, so a shader that wants unit normals has to normalise them.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(n));
        break;
    }
    case StandardUniform::CameraPosition: glUniform3fv(u.location, 1, glm::value_ptr(f.camera)); break;
    case StandardUniform::LightDirection: glUniform3fv(u.location, 1, glm::value_ptr(f.light)); break;
    case StandardUniform::LightColor: glUniform4fv(u.location, 1, glm::value_ptr(f.lightColor)); break;
    case StandardUniform::AmbientColor: glUniform4fv(u.location, 1, glm::value_ptr(f.ambient)); break;
    case StandardUniform::ScreenSize: glUniform4fv(u.location, 1, glm::value_ptr(f.screen)); break;
    case StandardUniform::None: break;
    }
}

void FeedParameter(const GlUniform& u, const Material& m, GLuint white, const GraphicsDevice& device) {
    switch (u.type) {
    case UniformType::Float: glUniform1f(u.location, m.GetFloat(u.name)); break;
    case UniformType::Int:
    case UniformType::Bool: glUniform1i(u.location, m.GetInt(u.name)); break;
    case UniformType::Vec2: glUniform2fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::Vec3: glUniform3fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::Vec4: glUniform4fv(u.location, 1, glm::value_ptr(m.GetVector(u.name))); break;
    case UniformType::IVec2:
    case UniformType::IVec3:
    case UniformType::IVec4: {
        // The vector holds floats, and the conversion truncates towards zero: 2.9 becomes 2 and
        // -1.5 becomes -1.
        const glm::ivec4 v(m.GetVector(u.name));
        if (u.type == UniformType::IVec2) glUniform2iv(u.location, 1, glm::value_ptr(v));
        else if (u.type == UniformType::IVec3) glUniform3iv(u.location, 1, glm::value_ptr(v));
        else glUniform4iv(u.location, 1, glm::value_ptr(v));
        break;
    }
    case UniformType::Mat3: {
        const glm::mat3 v(m.GetMatrix(u.name));
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(v));
        break;
    }
    case UniformType::Mat4: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m.GetMatrix(u.name))); break;
    case UniformType::Sampler2D: {
        const Texture* t = m.GetTexture(u.name);
        if (t && t->Storage()) CheckDevice(*t->Storage(), device, fmt::format("The texture {} of material \"{}\"", u.name, m.Name()));
        const auto* storage = t ? dynamic_cast<const GlTexture*>(t->Storage()) : nullptr;
        glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
        // The sampler already holds u.unit from the GlShader constructor, so only the binding
        // changes per draw. An unset texture, one without storage or storage that is not a
        // GlTexture falls back to `white`, which keeps a previous draw's texture from showing
        // through.
        glBindTexture(GL_TEXTURE_2D, storage ? storage->id : white);
        break;
    }
    case UniformType::Other: break;
    }
}

} // namespace

void GlDevice::Render(const RenderPass& pass) {
    GLuint framebuffer = impl->context.BackbufferFramebuffer();
    PixelSize size = impl->context.BackbufferSize();
    if (pass.target) {
        if (!pass.target->Storage()) throw InvalidOperationError("The render target is not created.");
        CheckDevice(*pass.target->Storage(), *this, "The render target");
        auto* target = static_cast<GlTexture*>(pass.target->Storage());
        // This may create the framebuffer on first use, which leaves framebuffer 0 bound; the bind
        // below therefore has to come after it.
        framebuffer = target->Framebuffer();
        size = {target->Desc().width, target->Desc().height};
    }
    const Viewport vp = pass.viewport.value_or(Viewport{0, 0, size.width, size.height});
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vp.x, vp.y, vp.width, vp.height);

    if (pass.clearColor || pass.clearDepth) {
        // A clear covers the viewport only, like the draws.
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the scissor box, so the box is what confines it.
        glScissor(vp.x, vp.y, vp.width, vp.height);
        GLbitfield bits = 0;
        if (pass.clearColor) {
            const Rgba& c = pass.clearColorValue;
            // glClear also obeys the colour, depth and stencil write masks, so each is opened
            // before its buffer is cleared.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            glDepthMask(GL_TRUE);
            if (impl->dialect == ShaderDialect::GlslEs300) glClearDepthf(pass.clearDepthValue);
            else glClearDepth(pass.clearDepthValue);
            glStencilMask(0xFF);
            glClearStencil(0);
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    FrameValues f;
    f.view = pass.view;
    f.projection = pass.projection;
    f.viewProjection = pass.projection * pass.view;
    const Vec3 eye = pass.CameraPosition();
    f.camera = {eye.x, eye.y, eye.z};
    const Vec3 light = pass.lightDirection.Normalized();
    f.light = {light.x, light.y, light.z};
    f.lightColor = {pass.lightColor.r, pass.lightColor.g, pass.lightColor.b, pass.lightColor.a};
    f.ambient = {pass.ambientColor.r, pass.ambientColor.g, pass.ambientColor.b, pass.ambientColor.a};
    // An empty viewport counts as one pixel here, so the reciprocals stay finite. For 800 x 600
    // the shader gets (800, 600, 0.00125, 0.001667).
    const float w = float(std::max(vp.width, 1));
    const float h = float(std::max(vp.height, 1));
    f.screen = {w, h, 1.0f / w, 1.0f / h};

    for (const DrawCall* draw : pass.SortedDraws()) {
        const Material& material = *draw->material;
        // Both checks come before the static_casts below, which are valid only for storage that a
        // GL device made.
        CheckDevice(material.GetShader()->Storage(), *this, fmt::format("The shader \"{}\"", material.GetShader()->Name()));
        CheckDevice(draw->mesh->Storage(), *this, fmt::format("The mesh \"{}\"", draw->mesh->Name()));
        const auto* shader = static_cast<const GlShader*>(&material.GetShader()->Storage());
        const auto* mesh = static_cast<const GlMesh*>(&draw->mesh->Storage());
        ApplyState(material.State());
        // The glUniform calls write to the current program, so this has to precede the feeding.
        glUseProgram(shader->program);
        for (const GlUniform& u : shader->fed) {
            // A standard name wins over the material: a property called _LightColor does not reach
            // the shader.
            if (u.standard != StandardUniform::None) FeedStandard(u, f, draw->model);
            else FeedParameter(u, material, impl->whiteTexture, *this);
        }
        mesh->Draw();
    }
    glUseProgram(0);
    // The last draw may have turned depth writes off, which would make a later depth clear
    // elsewhere do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
