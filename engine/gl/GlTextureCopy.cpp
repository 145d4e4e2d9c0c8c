#include "engine/gl/GlTextureCopy.h"

#include "engine/core/Errors.h"
#include "engine/core/Rgba.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/GlTexture.h"

#include <epoxy/gl.h>

#include <span>
#include <vector>

namespace engine {
namespace {

// A full-target triangle that copies texels one to one. To a byte target it rounds first, so the
// stored byte is exactly the headless device's (clamp, scale by 255, halves to even): the value
// written is then within a rounding error of k / 255, which any conversion stores as k.
constexpr const char* CopyShaderCode = R"(
#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Source;
uniform int _ToBytes;
out vec4 fragColor;
void main() {
    vec4 c = texelFetch(_Source, ivec2(gl_FragCoord.xy), 0);
    if (_ToBytes == 1) c = roundEven(clamp(c, 0.0, 1.0) * 255.0) / 255.0;
    fragColor = c;
}
#endif
)";

} // namespace

GlTextureCopy::GlTextureCopy(ShaderDialect dialect) {
    program = LinkGlShaderProgram(ShaderSource{"Hidden/Copy", CopyShaderCode}, dialect);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "_Source"), 0);
    toBytes = glGetUniformLocation(program, "_ToBytes");
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVao);
}

GlTextureCopy::~GlTextureCopy() {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteProgram(program);
}

void GlTextureCopy::Copy(const GlTexture& src, GlTexture& dst) const {
    const TextureDesc& s = src.Desc();
    const TextureDesc& d = dst.Desc();
    if (s.width != d.width || s.height != d.height) throw ArgumentError("Texture copy needs equal sizes.");

    if (s.format == d.format && s.sRGB == d.sRGB) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.Framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (s.format == TextureFormat::RGBA8) {
        // Bytes to floats: GPUs may divide by 255 a unit in the last place off, so the exact
        // headless conversion runs on the CPU (no game path copies this way).
        std::vector<Rgba8> bytes(std::size_t(s.width) * std::size_t(s.height));
        src.Download(std::as_writable_bytes(std::span(bytes)));
        std::vector<Rgba> floats(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) floats[i] = ToRgba(bytes[i]);
        dst.Upload(std::as_bytes(std::span(floats)));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, dst.Framebuffer());
        glViewport(0, 0, d.width, d.height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(program);
        glUniform1i(toBytes, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, src.id);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
