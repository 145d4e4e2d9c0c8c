#pragma once
// The graphics device: what the game needs from a GPU, behind one interface.
//
// Two back ends implement it: HeadlessDevice keeps every texture in CPU memory (unit tests,
// benchmarks, machines without a display) and the OpenGL device keeps them on the GPU. Code above
// the engine never sees which one runs; it uses Texture2D, RenderTexture and Graphics.

#include "engine/render/TextureDesc.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A texture's storage on a device. Pixels cross this interface row by row, bottom row first,
// in the desc's format.
class DeviceTexture {
public:
    explicit DeviceTexture(const TextureDesc& d) : desc(d) {}
    virtual ~DeviceTexture() = default;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    const TextureDesc& Desc() const { return desc; }
    // Replaces every pixel; pixels.size() must be Desc().ByteSize().
    virtual void Upload(std::span<const std::byte> pixels) = 0;
    // Reads every pixel back; out.size() must be Desc().ByteSize().
    virtual void Download(std::span<std::byte> out) const = 0;

private:
    TextureDesc desc;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::string Name() const = 0;
    virtual std::unique_ptr<DeviceTexture> CreateTexture(const TextureDesc& desc) = 0;
    // Full-texture copy of equal sizes; converts between float and byte storage
    // (floats are clamped to 0..1 and rounded to the nearest step of 1/255).
    virtual void CopyTexture(const DeviceTexture& source, DeviceTexture& target) = 0;

    // The device every texture is created on. A headless device until one is installed.
    static GraphicsDevice& Current();
    // Makes `device` current and returns the previous one (textures of the previous device must
    // not outlive it). Passing null restores a headless device.
    static std::unique_ptr<GraphicsDevice> Install(std::unique_ptr<GraphicsDevice> device);
};

} // namespace engine
