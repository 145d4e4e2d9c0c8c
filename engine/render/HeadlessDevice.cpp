/*
 * Implements the graphics device in CPU memory: textures are byte vectors, meshes store nothing
 * and shaders keep only the uniforms declared in their source. Render checks the mesh and shader
 * of every draw, counts the draws and then carries out the clear alone, on the back buffer or on a
 * texture. Copies and clears reach straight into HeadlessTexture's bytes, which they can do
 * because NewTexture creates no other kind of texture.
 */
#include "engine/render/HeadlessDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Rgba.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

class HeadlessTexture final : public DeviceTexture {
public:
    // The bytes start at zero and their number is fixed by the desc, which Upload and Download
    // check against.
    explicit HeadlessTexture(const TextureDesc& d) : DeviceTexture(d), bytes(d.ByteSize()) {}

    void Upload(std::span<const std::byte> pixels) override {
        if (pixels.size() != bytes.size()) throw ArgumentError("Texture upload has the wrong size.");
        std::memcpy(bytes.data(), pixels.data(), bytes.size());
    }

    void Download(std::span<std::byte> out) const override {
        if (out.size() != bytes.size()) throw ArgumentError("Texture read-back has the wrong size.");
        std::memcpy(out.data(), bytes.data(), bytes.size());
    }

    std::vector<std::byte> bytes;
};

class HeadlessShader final : public DeviceShader {
public:
    using DeviceShader::DeviceShader;
};

class HeadlessMesh final : public DeviceMesh {
public:
    void Upload(const Mesh&) override {}
};

// The part of a width x height image that a viewport covers.
struct Rect {
    // Half-open: x1 and y1 are one past the last covered pixel.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Rect Covered(const std::optional<Viewport>& viewport, int width, int height) {
    if (!viewport) return {0, 0, width, height};
    // Clamps each edge by itself: x = -10 and width = 50 on a 100 wide image cover 0 to 40, and a
    // viewport wholly outside gives an empty range.
    return {std::clamp(viewport->x, 0, width), std::clamp(viewport->y, 0, height),
            std::clamp(viewport->x + viewport->width, 0, width), std::clamp(viewport->y + viewport->height, 0, height)};
}

} // namespace

std::unique_ptr<DeviceTexture> HeadlessDevice::NewTexture(const TextureDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentOutOfRangeError("Texture size must be positive.");
    return std::make_unique<HeadlessTexture>(desc);
}

void HeadlessDevice::Copy(const DeviceTexture& source, DeviceTexture& target) {
    auto* src = static_cast<const HeadlessTexture*>(&source);
    auto* dst = static_cast<HeadlessTexture*>(&target);
    const TextureDesc& s = src->Desc();
    const TextureDesc& d = dst->Desc();
    if (s.width != d.width || s.height != d.height) throw ArgumentError("Texture copy needs equal sizes.");

    // Counts channel values, not pixels: a 2 x 2 texture has 16.
    const std::size_t count = std::size_t(s.width) * std::size_t(s.height) * 4;
    if (s.format == d.format) {
        std::memcpy(dst->bytes.data(), src->bytes.data(), src->bytes.size());
    } else if (s.format == TextureFormat::RGBAFloat) {
        const auto* in = reinterpret_cast<const float*>(src->bytes.data());
        auto* out = reinterpret_cast<std::uint8_t*>(dst->bytes.data());
        ToUnorm8(std::span(in, count), std::span(out, count));
    } else {
        const auto* in = reinterpret_cast<const std::uint8_t*>(src->bytes.data());
        auto* out = reinterpret_cast<float*>(dst->bytes.data());
        // Byte 255 becomes 1.0 and 51 becomes 0.2.
        for (std::size_t i = 0; i < count; ++i) out[i] = in[i] / 255.0f;
    }
}

std::unique_ptr<DeviceShader> HeadlessDevice::NewShader(const ShaderSource& source) {
    return std::make_unique<HeadlessShader>(source.DeclaredUniforms());
}

std::unique_ptr<DeviceMesh> HeadlessDevice::NewMesh() { return std::make_unique<HeadlessMesh>(); }

void HeadlessDevice::SetBackbufferSize(PixelSize size) {
    if (size.width < 0 || size.height < 0) throw ArgumentOutOfRangeError("Back buffer size must not be negative.");
    backbufferSize = size;
    // Refills the whole buffer, so the old picture is lost even when the size stays the same; a
    // zero size leaves it empty.
    backbuffer.assign(std::size_t(size.width) * std::size_t(size.height), Rgba8{});
}

void HeadlessDevice::Render(const RenderPass& pass) {
    // All draws are checked before anything changes, so a bad one throws with the count and the
    // target untouched.
    for (const DrawCall& d : pass.Draws()) {
        d.mesh->Validate();
        CheckDevice(d.material->GetShader()->Storage(), *this, "The shader \"" + d.material->GetShader()->Name() + "\"");
    }
    // Draws count even though no pixel comes of them, and before the return for passes without a
    // clear.
    drawCount += int(pass.Draws().size());
    if (!pass.clearColor) return;

    if (!pass.target) {
        const Rect r = Covered(pass.viewport, backbufferSize.width, backbufferSize.height);
        const Rgba8 c = ToRgba8(pass.clearColorValue);
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) backbuffer[std::size_t(x) + std::size_t(backbufferSize.width) * y] = c;
        return;
    }
    if (!pass.target->Storage()) throw InvalidOperationError("The render target is not created.");
    CheckDevice(*pass.target->Storage(), *this, "The render target");
    auto* target = static_cast<HeadlessTexture*>(pass.target->Storage());
    const TextureDesc& desc = target->Desc();
    const Rect r = Covered(pass.viewport, desc.width, desc.height);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // Pixels lie row by row: in a 4 wide texture, pixel (1, 2) has index 1 + 4 * 2 = 9.
            const std::size_t i = std::size_t(x) + std::size_t(desc.width) * std::size_t(y);
            if (desc.format == TextureFormat::RGBAFloat) {
                std::memcpy(target->bytes.data() + i * sizeof(Rgba), &pass.clearColorValue, sizeof(Rgba));
            } else {
                // Only byte textures need the colour converted; float ones take it as it is.
                const Rgba8 c = ToRgba8(pass.clearColorValue);
                std::memcpy(target->bytes.data() + i * sizeof(Rgba8), &c, sizeof(Rgba8));
            }
        }
    }
}

} // namespace engine
