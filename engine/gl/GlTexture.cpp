/*
 * Allocates a 2D texture, moves pixels in and out of it and wraps it in a framebuffer when
 * something draws into it or reads it back. The constructor fixes size, format and sampling;
 * Upload and Download then transfer level 0, tightly packed, as four channels of the type FormatOf
 * gives. Download goes through Framebuffer, which builds the framebuffer on first use and keeps it
 * until the destructor. The binding points used along the way are left at 0, so callers must bind
 * again afterwards.
 */
#include "engine/gl/GlTexture.h"

#include "engine/core/Errors.h"
#include "engine/gl/GlDevice.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace engine {
namespace {

struct GlFormat {
    GLenum internal = GL_RGBA8;
    GLenum type = GL_UNSIGNED_BYTE;
};

// sRGB applies to byte textures only; the flag is ignored for RGBAFloat.
GlFormat FormatOf(const TextureDesc& d) {
    if (d.format == TextureFormat::RGBAFloat) return {GL_RGBA32F, GL_FLOAT};
    return {d.sRGB ? GLenum(GL_SRGB8_ALPHA8) : GLenum(GL_RGBA8), GL_UNSIGNED_BYTE};
}

std::string FormatName(const TextureDesc& d) {
    if (d.format == TextureFormat::RGBAFloat) return "RGBA32F";
    return d.sRGB ? "SRGB8_ALPHA8" : "RGBA8";
}

} // namespace

GlTexture::GlTexture(const TextureDesc& d, bool floatRenderable) : DeviceTexture(d) {
    const GlFormat f = FormatOf(d);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Kernels write images only into immutable storage on OpenGL ES; desktop GL takes either.
    const bool immutable = d.randomWrite && !d.mipmaps && (epoxy_is_desktop_gl() ? epoxy_gl_version() >= 42 : epoxy_gl_version() >= 30);
    // This allocates a single level, which is why mipmapped textures take the other path.
    if (immutable) glTexStorage2D(GL_TEXTURE_2D, 1, f.internal, d.width, d.height);
    else glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.internal), d.width, d.height, 0, GL_RGBA, f.type, nullptr);
    const bool linear = d.filter == FilterMode::Bilinear;
    const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture without mipmaps makes it incomplete, and GL's default is such a
    // filter, so the minifying filter is set either way.
    const GLint min = d.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    const GLint wrap = d.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (d.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Framebuffer reads this member, whose default is true, so it must be set before the call
    // below. The depth buffer has to exist by then too, since it is attached only when the
    // framebuffer is built.
    this->floatRenderable = floatRenderable;
    if (d.renderTarget) {
        if (d.depthStencil == DepthStencilFormat::Depth24Stencil8) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, d.width, d.height);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        Framebuffer(); // a render target must be complete from the start
    }
}

GlTexture::~GlTexture() {
    if (!DeviceAlive()) return; // its context went with the device
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &id);
}

void GlTexture::Upload(std::span<const std::byte> pixels) {
    const TextureDesc& d = Desc();
    if (pixels.size() != d.ByteSize()) throw ArgumentError("Texture upload has the wrong size.");
    glBindTexture(GL_TEXTURE_2D, id);
    // Alignment is context-wide state; 1 means that rows follow each other without padding. A 3 x
    // 2 RGBA8 texture is read as 24 bytes, an RGBAFloat one as 96.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, d.width, d.height, GL_RGBA, FormatOf(d).type, pixels.data());
    // Only level 0 was replaced, so without this the smaller levels would still show the old
    // pixels.
    if (d.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTexture::Download(std::span<std::byte> out) const {
    const TextureDesc& d = Desc();
    if (out.size() != d.ByteSize()) throw ArgumentError("Texture read-back has the wrong size.");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.width, d.height, GL_RGBA, FormatOf(d).type, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

unsigned GlTexture::Framebuffer() const {
    if (framebuffer) return framebuffer;
    const TextureDesc& d = Desc();
    if (d.format == TextureFormat::RGBAFloat && !floatRenderable)
        throw Error("OpenGL ES lacks EXT_color_buffer_float: 32-bit float textures cannot be drawn into or read back.");
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw Error(fmt::format("OpenGL cannot draw into a {} texture of {} x {} (framebuffer status 0x{:04X}).",
                                FormatName(d), d.width, d.height, status));
    return framebuffer;
}

// Returns 0, GL's name for no texture, when the storage is not a GlTexture.
unsigned GlTextureName(const DeviceTexture& texture) {
    const auto* gl = dynamic_cast<const GlTexture*>(&texture);
    return gl ? gl->id : 0;
}

} // namespace engine
