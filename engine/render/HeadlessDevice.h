#pragma once
// Graphics device without a GPU: textures live in CPU memory and can always be read back.
//
// Shaders are not compiled: their uniforms come from parsing the source, so materials and
// HasProperty behave as on the GL device. Meshes are validated and kept on the CPU only. Render
// clears the target's viewport (colour only) and draws nothing. The back buffer is a CPU image of
// SetBackbufferSize (empty until set).

#include "engine/render/GraphicsDevice.h"

namespace engine {

class HeadlessDevice final : public GraphicsDevice {
public:
    std::string Name() const override { return "headless"; }
    void Render(const RenderPass& pass) override;
    PixelSize BackbufferSize() const override { return backbufferSize; }
    std::vector<Rgba8> ReadBackbuffer() override { return backbuffer; }
    std::string MissingComputeSupport() const override {
        return "The headless graphics device has no compute shaders: it runs no GPU code.";
    }

    void SetBackbufferSize(PixelSize size);
    // Draws submitted through Render since the device was made (draws are counted, not drawn).
    int DrawCount() const { return drawCount; }


protected:
    std::unique_ptr<DeviceTexture> NewTexture(const TextureDesc& desc) override;
    void Copy(const DeviceTexture& source, DeviceTexture& target) override;
    std::unique_ptr<DeviceShader> NewShader(const ShaderSource& source) override;
    std::unique_ptr<DeviceMesh> NewMesh() override;
private:
    PixelSize backbufferSize;
    std::vector<Rgba8> backbuffer;
    int drawCount = 0;
};

} // namespace engine
