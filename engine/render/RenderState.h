#pragma once
// How a material's draws are blended, depth-tested and culled, and where they sort in a pass.
//
// Draws sort by render queue: queues below TransparentQueueStart are opaque (drawn first, in queue
// then submission order); the rest are transparent (drawn after, in queue order, farthest first).

namespace engine {

enum class BlendMode {
    Opaque, // source replaces destination
    Alpha,  // classic transparency: src * a + dst * (1 - a)
};

enum class CullMode { Off, Back, Front };

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int TransparentQueueStart = 2501;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;   // less-or-equal against the depth buffer
    bool depthWrite = true;
    CullMode cull = CullMode::Back; // counter-clockwise triangles face front
    int renderQueue = RenderQueue::Geometry;
    // Polygon offset (factor, units), e.g. to draw an overlay on a coplanar surface.
    float depthOffsetFactor = 0.0f;
    float depthOffsetUnits = 0.0f;

    bool operator==(const RenderState&) const = default;
    bool IsTransparent() const { return renderQueue >= RenderQueue::TransparentQueueStart; }
};

} // namespace engine
