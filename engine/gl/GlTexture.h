#pragma once
// A texture's storage on the GL device: a GL texture (RGBA8, sRGB8 alpha8 or RGBA32F) and, made on
// first use, the framebuffer that has it as its colour (render targets, read-backs and copies); a
// render target may have a depth24-stencil8 renderbuffer as well.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/TextureDesc.h"

namespace engine {

class GlTexture final : public DeviceTexture {
public:
    // `floatRenderable`: the context can draw into (and read back) 32-bit float textures.
    GlTexture(const TextureDesc& d, bool floatRenderable);
    ~GlTexture() override;

    void Upload(std::span<const std::byte> pixels) override;
    void Download(std::span<std::byte> out) const override;

    // The framebuffer with this texture as its colour; throws Error when GL cannot draw into it.
    unsigned Framebuffer() const;

    unsigned id = 0; // the GL texture name

private:
    unsigned depth = 0;
    mutable unsigned framebuffer = 0;
    bool floatRenderable = true;
};

} // namespace engine
