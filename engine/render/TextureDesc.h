#pragma once
// How a texture is stored and sampled. Row 0 of a texture is its bottom row (texture coordinate
// v = 0), so a grid indexed x + width * y uploads with y as the row.

#include <cstddef>

namespace engine {

enum class TextureFormat {
    RGBA8,     // four unsigned normalised bytes
    RGBAFloat, // four 32-bit floats
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
enum class DepthStencilFormat { None, Depth24Stencil8 };

constexpr std::size_t BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGBAFloat ? 16 : 4; }

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    bool sRGB = false;       // colour is stored in sRGB and decoded when sampled
    bool mipmaps = false;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    bool renderTarget = false; // can be drawn into
    DepthStencilFormat depthStencil = DepthStencilFormat::None;
    int msaaSamples = 1;
    bool randomWrite = false;  // compute kernels may write it as an image (engine/compute)

    std::size_t ByteSize() const { return std::size_t(width) * std::size_t(height) * BytesPerPixel(format); }
};

} // namespace engine
