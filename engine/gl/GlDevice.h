#pragma once
// The OpenGL graphics device: OpenGL 3.3 core, or OpenGL ES 3.0 with the same GLSL sources (the
// engine swaps the version header, see ShaderSource).
//
// Textures are GL textures (RGBA8, sRGB8 alpha8 or RGBA32F); a render texture also has a
// framebuffer object and an optional depth24-stencil8 renderbuffer. Read-backs go through a
// framebuffer read, so they work on GLES too. A copy between equal formats is a framebuffer blit;
// a copy that converts float to bytes is a shader pass that clamps and rounds halves to even
// before storing, so it gives the headless device's bytes exactly; bytes to floats convert on the CPU
// for the same reason.
// The device draws with the context given at construction; that context must be current whenever
// the device or anything made on it is used, and must outlive them.

#include "engine/render/GraphicsDevice.h"

#include <memory>

namespace engine {

class GlContext;

class GlDevice final : public GraphicsDevice {
public:
    // Checks the context's version and features; throws Error naming what is missing.
    explicit GlDevice(GlContext& context);
    ~GlDevice() override;

    std::string Name() const override;
    void Render(const RenderPass& pass) override;
    PixelSize BackbufferSize() const override;
    std::vector<Rgba8> ReadBackbuffer() override;
    // Compute needs OpenGL 4.3 core or OpenGL ES 3.1.
    std::string MissingComputeSupport() const override;

    struct Impl;


protected:
    std::unique_ptr<DeviceTexture> NewTexture(const TextureDesc& desc) override;
    void Copy(const DeviceTexture& source, DeviceTexture& target) override;
    std::unique_ptr<DeviceShader> NewShader(const ShaderSource& source) override;
    std::unique_ptr<DeviceMesh> NewMesh() override;
private:
    std::unique_ptr<Impl> impl;
};

// The GL texture name of a texture's storage on a GlDevice, 0 for any other storage.
unsigned GlTextureName(const DeviceTexture& texture);

} // namespace engine
