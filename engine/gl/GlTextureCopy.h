#pragma once
// Copies between GL textures of equal size. Equal formats: a framebuffer blit. Float to bytes: a
// shader pass that clamps and rounds halves to even before storing, so it gives the headless
// device's bytes exactly. Bytes to floats: on the CPU, for the same reason.

#include "engine/render/ShaderSource.h"

namespace engine {

class GlTexture;

class GlTextureCopy {
public:
    // Makes the copy pass's program for `dialect`; needs the device's context current.
    explicit GlTextureCopy(ShaderDialect dialect);
    ~GlTextureCopy();
    GlTextureCopy(const GlTextureCopy&) = delete;
    GlTextureCopy& operator=(const GlTextureCopy&) = delete;

    // Throws ArgumentError when the sizes differ.
    void Copy(const GlTexture& source, GlTexture& target) const;

private:
    unsigned program = 0;
    int toBytes = -1; // location of "_ToBytes"
    unsigned emptyVao = 0;
};

} // namespace engine
