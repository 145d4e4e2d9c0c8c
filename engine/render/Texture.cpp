/*
 * Moves pixels between CPU memory and the device storage behind a texture. A Texture2D keeps a
 * CPU-side buffer in its own format: the setters and pixel spans write there, GetPixel reads
 * there, and the device sees the result only once Apply uploads it. ReadPixels and ReadPixels8
 * download from the device storage instead, so edits not yet applied do not show in them. A
 * RenderTexture gets its storage in Create and not in its constructor, so it can exist without
 * device memory and be created again after Release.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"

#include <cstring>

namespace engine {

// Gives an empty vector when there is no storage, as for a render texture not yet created. RGBA8
// storage downloads straight into the result; float storage goes through a temporary, because the
// download buffer has to match the stored format.
std::vector<Rgba8> Texture::ReadPixels8() const {
    std::vector<Rgba8> out;
    if (!storage) return out;
    CheckDevice(*storage, GraphicsDevice::Current(), "A texture read back");
    const std::size_t count = std::size_t(desc.width) * std::size_t(desc.height);
    out.resize(count);
    if (desc.format == TextureFormat::RGBA8) {
        storage->Download(std::as_writable_bytes(std::span(out)));
    } else {
        std::vector<Rgba> f(count);
        storage->Download(std::as_writable_bytes(std::span(f)));
        for (std::size_t i = 0; i < count; ++i) out[i] = ToRgba8(f[i]);
    }
    return out;
}

std::vector<Rgba> Texture::ReadPixels() const {
    std::vector<Rgba> out;
    if (!storage) return out;
    CheckDevice(*storage, GraphicsDevice::Current(), "A texture read back");
    const std::size_t count = std::size_t(desc.width) * std::size_t(desc.height);
    out.resize(count);
    if (desc.format == TextureFormat::RGBAFloat) {
        storage->Download(std::as_writable_bytes(std::span(out)));
    } else {
        std::vector<Rgba8> b(count);
        storage->Download(std::as_writable_bytes(std::span(b)));
        for (std::size_t i = 0; i < count; ++i) out[i] = ToRgba(b[i]);
    }
    return out;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps, FilterMode filter, WrapMode wrap)
    : Texture(TextureDesc{width, height, format, false, mipmaps, filter, wrap}) {
    storage = GraphicsDevice::Current().CreateTexture(desc);
    // Sized from the same desc as the storage, so Apply uploads exactly one full image: 4 x 2
    // pixels take 4 * 2 * 4 = 32 bytes as RGBA8 and 128 as RGBAFloat.
    pixels.resize(desc.ByteSize());
}

Texture2D::Texture2D(const TextureDesc& d) : Texture(d) {
    // A description copied from a render target may carry these two settings. They are cleared in
    // this texture's own desc before the storage is created from it.
    desc.renderTarget = false;
    desc.depthStencil = DepthStencilFormat::None;
    storage = GraphicsDevice::Current().CreateTexture(desc);
    pixels.resize(desc.ByteSize());
}

void Texture2D::SetPixels(std::span<const Rgba> in) {
    const std::size_t count = std::size_t(desc.width) * std::size_t(desc.height);
    // The copy below takes its length from the buffer and not from the input, so a shorter input
    // would be read past its end.
    if (in.size() != count) throw ArgumentError("SetPixels needs one colour per pixel.");
    if (desc.format == TextureFormat::RGBAFloat) {
        std::memcpy(pixels.data(), in.data(), pixels.size());
    } else {
        auto* out = reinterpret_cast<Rgba8*>(pixels.data());
        for (std::size_t i = 0; i < count; ++i) out[i] = ToRgba8(in[i]);
    }
}

void Texture2D::SetPixels32(std::span<const Rgba8> in) {
    const std::size_t count = std::size_t(desc.width) * std::size_t(desc.height);
    if (in.size() != count) throw ArgumentError("SetPixels32 needs one colour per pixel.");
    if (desc.format == TextureFormat::RGBA8) {
        std::memcpy(pixels.data(), in.data(), pixels.size());
    } else {
        auto* out = reinterpret_cast<Rgba*>(pixels.data());
        for (std::size_t i = 0; i < count; ++i) out[i] = ToRgba(in[i]);
    }
}

// The span points into the CPU buffer, so writes through it need Apply to reach the device. Pixel
// (x, y) starts at float 4 * (x + width * y).
std::span<float> Texture2D::FloatPixelData() {
    if (desc.format != TextureFormat::RGBAFloat) throw InvalidOperationError("FloatPixelData needs a float texture.");
    return {reinterpret_cast<float*>(pixels.data()), pixels.size() / sizeof(float)};
}

std::span<Rgba8> Texture2D::BytePixelData() {
    if (desc.format != TextureFormat::RGBA8) throw InvalidOperationError("BytePixelData needs a byte texture.");
    return {reinterpret_cast<Rgba8*>(pixels.data()), pixels.size() / sizeof(Rgba8)};
}

// Reads the CPU buffer, so it shows edits before Apply but not what CopyTexture put into the
// device storage.
Rgba Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= desc.width || y >= desc.height) throw IndexOutOfRangeError();
    // In a texture 4 pixels wide, (1, 2) is index 1 + 4 * 2 = 9.
    const std::size_t i = std::size_t(x) + std::size_t(desc.width) * std::size_t(y);
    if (desc.format == TextureFormat::RGBAFloat) return reinterpret_cast<const Rgba*>(pixels.data())[i];
    return ToRgba(reinterpret_cast<const Rgba8*>(pixels.data())[i]);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool /*makeNoLongerReadable*/) {
    CheckDevice(*storage, GraphicsDevice::Current(), "A texture uploaded");
    storage->Upload(pixels);
}

RenderTexture::RenderTexture(const TextureDesc& d) : Texture(d) { desc.renderTarget = true; }

bool RenderTexture::Create() {
    // Existing storage is kept, so a second call neither reallocates nor loses the contents.
    if (!storage) storage = GraphicsDevice::Current().CreateTexture(desc);
    return storage != nullptr;
}

// The description stays, so a later Create builds storage of the same size and format.
void RenderTexture::Release() { storage.reset(); }

std::unique_ptr<RenderTexture> RenderTexture::MakeCreated(const TextureDesc& desc) {
    auto rt = std::make_unique<RenderTexture>(desc);
    rt->Create();
    return rt;
}

// Takes the owning pointer by reference and leaves it null; a pointer that is already null is
// accepted.
void RenderTexture::Dispose(std::unique_ptr<RenderTexture>& rt) {
    if (!rt) return;
    if (rt->IsCreated()) rt->Release();
    rt.reset();
}

namespace Graphics {

// Copies between device storages only. A Texture2D target keeps its old CPU buffer, and a later
// Apply on it would overwrite the copy.
void CopyTexture(const Texture& source, Texture& target) {
    if (!source.Storage() || !target.Storage()) throw InvalidOperationError("CopyTexture needs created textures.");
    GraphicsDevice::Current().CopyTexture(*source.Storage(), *target.Storage());
}

} // namespace Graphics

} // namespace engine
