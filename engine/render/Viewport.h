#pragma once
// A rectangle of a render target in pixels, origin at the bottom-left corner (GL's convention).

namespace engine {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const Viewport&) const = default;
    constexpr float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

} // namespace engine

namespace engine {

// The size of a render target or back buffer in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

} // namespace engine
