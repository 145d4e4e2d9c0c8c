/*
 * Creates the GL versions of textures, shaders and meshes, and reads the back buffer into memory.
 * The constructor settles the shader dialect and float support from the context's API, and the
 * factory methods hand these on to what they create. State lives in Impl, which the render pass
 * code shares.
 */
#include "engine/gl/GlDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/GlDeviceImpl.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/GlTexture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdint>

namespace engine {

GlDevice::GlDevice(GlContext& context) : impl(std::make_unique<Impl>(context)) {
    const bool gles = context.Api() == GlApi::OpenGLES30;
    impl->dialect = gles ? ShaderDialect::GlslEs300 : ShaderDialect::Glsl330Core;
    if (gles) {
        // Checked on ES alone; desktop GL 3.3 can draw into float textures, so the flag keeps its
        // default of true there.
        impl->floatRenderable = epoxy_has_gl_extension("GL_EXT_color_buffer_float");
        if (!impl->floatRenderable)
            Log::Warning("OpenGL ES lacks EXT_color_buffer_float: 32-bit float textures cannot be drawn into or read back.");
    }
    impl->copy.emplace(impl->dialect);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With just level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlDevice::~GlDevice() {
    glDeleteTextures(1, &impl->whiteTexture);
    impl->copy.reset();
}

// An empty result means compute is available. The threshold depends on the kind of context: 43 on
// desktop, 31 on ES, so desktop 4.2 gets the message while ES 3.1 does not.
std::string GlDevice::MissingComputeSupport() const {
    const bool desktop = epoxy_is_desktop_gl();
    const int have = epoxy_gl_version();
    if (desktop ? have >= 43 : have >= 31) return {};
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fmt::format("Compute shaders need {}, but the driver offers {} ({}).",
                       desktop ? "OpenGL 4.3 core" : "OpenGL ES 3.1", version ? version : "unknown",
                       renderer ? renderer : "unknown");
}

std::string GlDevice::Name() const {
    return fmt::format("OpenGL {} ({})", impl->context.VersionText(), impl->context.RendererText());
}

std::unique_ptr<DeviceTexture> GlDevice::NewTexture(const TextureDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentOutOfRangeError("Texture size must be positive.");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (desc.width > maxSize || desc.height > maxSize)
        throw ArgumentOutOfRangeError(fmt::format("Texture size exceeds the device's limit of {}.", maxSize));
    // Not an error: the texture is still created.
    if (desc.msaaSamples > 1) Log::Warning("Multisampled render textures are not supported; drawing with one sample.");
    return std::make_unique<GlTexture>(desc, impl->floatRenderable);
}

void GlDevice::Copy(const DeviceTexture& source, DeviceTexture& target) {
    // The casts are unchecked, so both textures must have been made by a GL device.
    impl->copy->Copy(static_cast<const GlTexture&>(source), static_cast<GlTexture&>(target));
}

std::unique_ptr<DeviceShader> GlDevice::NewShader(const ShaderSource& source) {
    return std::make_unique<GlShader>(source, impl->dialect);
}

std::unique_ptr<DeviceMesh> GlDevice::NewMesh() { return std::make_unique<GlMesh>(); }

PixelSize GlDevice::BackbufferSize() const { return impl->context.BackbufferSize(); }

// glReadPixels starts at the lower left, so out[0] is the bottom-left pixel and rows run upwards.
// Each Rgba8 receives the four bytes of one pixel.
std::vector<Rgba8> GlDevice::ReadBackbuffer() {
    const PixelSize size = BackbufferSize();
    std::vector<Rgba8> out(std::size_t(size.width) * std::size_t(size.height));
    const GLuint fb = impl->context.BackbufferFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    // The window's framebuffer (name 0) has a back buffer, whereas a framebuffer object has
    // numbered attachments; naming the wrong kind is a GL error.
    glReadBuffer(fb == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

} // namespace engine
