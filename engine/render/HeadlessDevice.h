#pragma once
// Graphics device without a GPU: textures live in CPU memory and can always be read back.

#include "engine/render/GraphicsDevice.h"

namespace engine {

class HeadlessDevice final : public GraphicsDevice {
public:
    std::string Name() const override { return "headless"; }
    std::unique_ptr<DeviceTexture> CreateTexture(const TextureDesc& desc) override;
    void CopyTexture(const DeviceTexture& source, DeviceTexture& target) override;
};

} // namespace engine
