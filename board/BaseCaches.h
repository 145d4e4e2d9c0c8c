#pragma once
// The results of one analysis, owned by whoever shows the board. Every analysis of any state is
// rendered into the same caches object and replaces the previous results. Each back end derives
// its own cache type with its working buffers.

#include "engine/render/Texture.h"

#include <memory>

namespace game {

class BaseCaches {
public:
    virtual ~BaseCaches() = default;
    BaseCaches(const BaseCaches&) = delete;
    BaseCaches& operator=(const BaseCaches&) = delete;

    // 128 x 128, the four players' influence in r, g, b, a (the CPU back end stores bytes clamped to
    // 0..1, the GPU one full floats).
    std::unique_ptr<engine::RenderTexture> distributionMap;
    // 128 x 128, the owner's colour per cell, transparent where unowned.
    std::unique_ptr<engine::RenderTexture> territoryMap;
    bool isInitialized = false; // between Initialize and Dispose

protected:
    BaseCaches() = default;
};

} // namespace game
