#pragma once
// The graphics device: what the game needs from a GPU, behind one interface.
//
// Two back ends implement it: HeadlessDevice keeps every texture in CPU memory (unit tests,
// benchmarks, machines without a display) and GlDevice keeps them on the GPU. Code above the
// engine never sees which one runs; it uses Texture2D, RenderTexture, Shader, Material, Mesh,
// RenderPass and Graphics. The headless device creates and answers for everything (shader uniforms
// come from parsing the source) but draws nothing: only clears reach its targets.
//
// Objects made on a device (textures, shaders, meshes) must be destroyed before it.

#include "engine/core/Rgba.h"
#include "engine/render/ShaderUniform.h"
#include "engine/render/TextureDesc.h"
#include "engine/render/Viewport.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh;
class RenderPass;
struct ShaderSource;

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

// A compiled shader program on a device, with the uniforms it declares.
class DeviceShader {
public:
    explicit DeviceShader(std::vector<ShaderUniform> declared) : uniforms(std::move(declared)) {}
    virtual ~DeviceShader() = default;
    DeviceShader(const DeviceShader&) = delete;
    DeviceShader& operator=(const DeviceShader&) = delete;

    const std::vector<ShaderUniform>& Uniforms() const { return uniforms; }

private:
    std::vector<ShaderUniform> uniforms;
};

// A mesh's vertex and index buffers on a device.
class DeviceMesh {
public:
    DeviceMesh() = default;
    virtual ~DeviceMesh() = default;
    DeviceMesh(const DeviceMesh&) = delete;
    DeviceMesh& operator=(const DeviceMesh&) = delete;

    // Replaces the buffers with the mesh's current arrays (already validated by the mesh).
    virtual void Upload(const Mesh& mesh) = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::string Name() const = 0;
    virtual std::unique_ptr<DeviceTexture> CreateTexture(const TextureDesc& desc) = 0;
    // Full-texture copy of equal sizes; converts between float and byte storage
    // (floats are clamped to 0..1 and rounded to the nearest step of 1/255, halves to even).
    virtual void CopyTexture(const DeviceTexture& source, DeviceTexture& target) = 0;

    // Compiles and links both stages; throws Error naming the shader, with the compiler's log.
    virtual std::unique_ptr<DeviceShader> CreateShader(const ShaderSource& source) = 0;
    virtual std::unique_ptr<DeviceMesh> CreateMesh() = 0;

    // Clears the pass's target and carries out its draws, sorted (see RenderPass).
    virtual void Render(const RenderPass& pass) = 0;
    virtual PixelSize BackbufferSize() const = 0;
    // Every pixel of the back buffer, bottom row first.
    virtual std::vector<Rgba8> ReadBackbuffer() = 0;

    // The device every texture is created on. A headless device until one is installed.
    static GraphicsDevice& Current();
    // Makes `device` current and returns the previous one (textures of the previous device must
    // not outlive it). Passing null restores a headless device.
    static std::unique_ptr<GraphicsDevice> Install(std::unique_ptr<GraphicsDevice> device);
};

} // namespace engine
