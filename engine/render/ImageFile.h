#pragma once
// PNG files in and out (libspng reads, stb_image_write writes): images, textures and the back buffer.
//
// Pixels are held bottom row first, like textures; the files are written top row first as PNG
// viewers expect, so a saved render target looks the way it was drawn. Failures throw Error
// naming the file. Reading checks every chunk against the data and its checksum, refuses images
// wider or higher than MaxImageSide, and takes memory only for rows the data really holds.

#include "engine/core/Rgba.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;
class Texture2D;
struct TextureDesc;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels; // width * height, bottom row first

    Rgba8 At(int x, int y) const { return pixels[std::size_t(x) + std::size_t(width) * std::size_t(y)]; }
};

namespace ImageFile {
inline constexpr std::uint32_t MaxImageSide = 8192;

// Reads a PNG file as 8-bit RGBA.
Image Read(const std::filesystem::path& file);
// Reads PNG bytes as 8-bit RGBA; `name` names them in the error.
Image Decode(std::span<const std::uint8_t> bytes, const std::string& name);
void WritePng(const std::filesystem::path& file, const Image& image);

// A texture of the image's size with its pixels uploaded; desc gives format, filter and wrap
// (its size is replaced by the image's).
std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file, const TextureDesc& desc);
std::unique_ptr<Texture2D> ReadTexture(const std::filesystem::path& file);
// Writes a texture's device pixels (floats are stored as bytes, clamped and rounded).
void WritePng(const std::filesystem::path& file, const Texture& texture);
// Writes the current device's back buffer.
void WriteBackbufferPng(const std::filesystem::path& file);
} // namespace ImageFile

} // namespace engine
