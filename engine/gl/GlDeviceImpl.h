#pragma once
// The GL device's own state, shared by the files that implement it (GlDevice.cpp, GlRenderPass.cpp).

#include "engine/gl/GlDevice.h"
#include "engine/gl/GlTextureCopy.h"
#include "engine/render/ShaderSource.h"

#include <optional>

namespace engine {

struct GlDevice::Impl {
    GlContext& context;
    ShaderDialect dialect = ShaderDialect::Glsl330Core;
    bool floatRenderable = true;
    std::optional<GlTextureCopy> copy; // made once the dialect is known
    unsigned whiteTexture = 0;         // bound for a sampler whose material has no texture

    explicit Impl(GlContext& c) : context(c) {}
};

} // namespace engine
