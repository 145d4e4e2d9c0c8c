#pragma once
// PNG files in and out (stb_image, stb_image_write): images, textures and the back buffer.
//
// Pixels are held bottom row first, like textures; the files are written top row first as PNG
// viewers expect, so a saved render target looks the way it was drawn. Failures throw Error
// naming the file.

#include "engine/core/Rgba.h"

#include <filesystem>
#include <memory>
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
// Reads a PNG (or any format stb_image reads) as 8-bit RGBA.
Image Read(const std::filesystem::path& file);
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
