#pragma once
// The graphics device: what the game needs from a GPU, behind one interface.
//
// Two back ends implement it: HeadlessDevice keeps every texture in CPU memory (unit tests,
// benchmarks, machines without a display) and GlDevice keeps them on the GPU. Code above the
// engine never sees which one runs; it uses Texture2D, RenderTexture, Shader, Material, Mesh,
// RenderPass and Graphics. The headless device creates and answers for everything (shader uniforms
// come from parsing the source) but draws nothing: only clears reach its targets.
//
// Objects made on a device (textures, shaders, meshes) remember it. Using one with another device,
// or after its device is gone, throws InvalidOperationError naming both; destroying one after its
// device is safe (nothing is freed twice). A device destroyed while its objects remain logs an
// error with their count: the owner (engine::Runtime) destroys them first.

#include "engine/core/Rgba.h"
#include "engine/render/ShaderUniform.h"
#include "engine/render/TextureDesc.h"
#include "engine/render/Viewport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GraphicsDevice;
class Mesh;
class RenderPass;
struct ShaderSource;

// Shared by a device and every object made on it; outlives the device.
struct DeviceLife {
    std::uint64_t id = 0; // 1, 2, ... in the order devices are made
    bool alive = true;
    int objects = 0;      // objects made on the device that still exist
};

// What every device object has: the device that made it.
class DeviceObject {
public:
    DeviceObject() = default;
    virtual ~DeviceObject();
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;

    bool MadeOn(const GraphicsDevice& device) const;
    // False once the device that made it is destroyed (an object not yet handed out counts as live).
    bool DeviceAlive() const { return !life || life->alive; }
    std::uint64_t DeviceId() const { return life ? life->id : 0; }

private:
    friend class GraphicsDevice;
    std::shared_ptr<DeviceLife> life;
};

// Throws InvalidOperationError unless `object` was made on `device` and that device still exists;
// `what` names the object in the message ("The texture \"Wood\"").
void CheckDevice(const DeviceObject& object, const GraphicsDevice& device, std::string_view what);

// A texture's storage on a device. Pixels cross this interface row by row, bottom row first,
// in the desc's format.
class DeviceTexture : public DeviceObject {
public:
    explicit DeviceTexture(const TextureDesc& d) : desc(d) {}

    const TextureDesc& Desc() const { return desc; }
    // Replaces every pixel; pixels.size() must be Desc().ByteSize().
    virtual void Upload(std::span<const std::byte> pixels) = 0;
    // Reads every pixel back; out.size() must be Desc().ByteSize().
    virtual void Download(std::span<std::byte> out) const = 0;

private:
    TextureDesc desc;
};

// A compiled shader program on a device, with the uniforms it declares.
class DeviceShader : public DeviceObject {
public:
    explicit DeviceShader(std::vector<ShaderUniform> declared) : uniforms(std::move(declared)) {}

    const std::vector<ShaderUniform>& Uniforms() const { return uniforms; }

private:
    std::vector<ShaderUniform> uniforms;
};

// A mesh's vertex and index buffers on a device.
class DeviceMesh : public DeviceObject {
public:

    // Replaces the buffers with the mesh's current arrays (already validated by the mesh).
    virtual void Upload(const Mesh& mesh) = 0;
};

class GraphicsDevice {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    virtual std::string Name() const = 0;
    // 1, 2, ... in the order devices are made (messages name devices by it).
    std::uint64_t Id() const { return life->id; }

    std::unique_ptr<DeviceTexture> CreateTexture(const TextureDesc& desc) { return Stamp(NewTexture(desc)); }
    // Full-texture copy of equal sizes; converts between float and byte storage
    // (floats are clamped to 0..1 and rounded to the nearest step of 1/255, halves to even).
    void CopyTexture(const DeviceTexture& source, DeviceTexture& target);

    // Compiles and links both stages; throws Error naming the shader, with the compiler's log.
    std::unique_ptr<DeviceShader> CreateShader(const ShaderSource& source) { return Stamp(NewShader(source)); }
    std::unique_ptr<DeviceMesh> CreateMesh() { return Stamp(NewMesh()); }

    // Clears the pass's target and carries out its draws, sorted (see RenderPass).
    virtual void Render(const RenderPass& pass) = 0;
    virtual PixelSize BackbufferSize() const = 0;
    // Every pixel of the back buffer, bottom row first.
    virtual std::vector<Rgba8> ReadBackbuffer() = 0;
    // Empty when compute kernels (engine/compute) run on this device, else one sentence naming
    // what is missing.
    virtual std::string MissingComputeSupport() const = 0;
    // Counts an object that another engine module made on this device (compute buffers and
    // programs) as the device's own: it then remembers the device like the objects made here.
    void Adopt(DeviceObject& object) {
        object.life = life;
        ++life->objects;
    }

    // The device every texture is created on. A headless device until one is installed.
    static GraphicsDevice& Current();
    // Makes `device` current and returns the previous one (textures of the previous device must
    // not outlive it). Passing null restores a headless device.
    static std::unique_ptr<GraphicsDevice> Install(std::unique_ptr<GraphicsDevice> device);

protected:
    // What a back end implements; the public calls above stamp and check the objects.
    virtual std::unique_ptr<DeviceTexture> NewTexture(const TextureDesc& desc) = 0;
    virtual std::unique_ptr<DeviceShader> NewShader(const ShaderSource& source) = 0;
    virtual std::unique_ptr<DeviceMesh> NewMesh() = 0;
    // Both textures are this device's.
    virtual void Copy(const DeviceTexture& source, DeviceTexture& target) = 0;

private:
    template <typename T>
    std::unique_ptr<T> Stamp(std::unique_ptr<T> object) {
        if (object) {
            object->life = life;
            ++life->objects;
        }
        return object;
    }

    std::shared_ptr<DeviceLife> life;
};

} // namespace engine
