#include "engine/render/ImageFile.h"

#include "engine/core/Errors.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

// The one place in the engine that compiles stb's image code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>

namespace engine::ImageFile {
namespace {

// Swaps row order between bottom-first (textures) and top-first (files).
std::vector<Rgba8> FlipRows(const Rgba8* pixels, int width, int height) {
    std::vector<Rgba8> out(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(width),
                    pixels + std::size_t(height - 1 - y) * std::size_t(width), std::size_t(width) * sizeof(Rgba8));
    return out;
}

} // namespace

Image Read(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) throw Error(fmt::format("Could not read image '{}': {}.", file.string(), stbi_failure_reason()));
    Image image;
    image.width = w;
    image.height = h;
    image.pixels = FlipRows(reinterpret_cast<const Rgba8*>(data), w, h);
    stbi_image_free(data);
    return image;
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        throw ArgumentError(fmt::format("Could not write image '{}': the image is empty or its size is wrong.", file.string()));
    const std::vector<Rgba8> top = FlipRows(image.pixels.data(), image.width, image.height);
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, top.data(), image.width * 4))
        throw Error(fmt::format("Could not write image '{}'.", file.string()));
}

std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file, const TextureDesc& desc) {
    Image image = Read(file);
    TextureDesc d = desc;
    d.width = image.width;
    d.height = image.height;
    auto texture = std::make_unique<Texture2D>(d);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return texture;
}

std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file) { return ReadTexture(file, TextureDesc{}); }

void WritePng(const std::filesystem::path& file, const Texture& texture) {
    if (!texture.Storage()) throw InvalidOperationError(fmt::format("Could not write image '{}': the texture is not created.", file.string()));
    WritePng(file, Image{texture.Width(), texture.Height(), texture.ReadPixels8()});
}

void WriteBackbufferPng(const std::filesystem::path& file) {
    GraphicsDevice& device = GraphicsDevice::Current();
    const PixelSize size = device.BackbufferSize();
    WritePng(file, Image{size.width, size.height, device.ReadBackbuffer()});
}

} // namespace engine::ImageFile
