#pragma once
// An OpenGL context that the GL graphics device draws with.
//
// Two kinds exist: an offscreen context (EGL surfaceless, Mesa's software renderer where there is no
// GPU) whose back buffer is a framebuffer object owned by the context, for tests and screenshots;
// and the context of a Window (SDL2), whose back buffer is the window's. Both expose the back
// buffer the same way, so the device draws to either through one code path.
// No GL, EGL or SDL header is included here: the implementations live in the .cpp files.
// Failures (no display, no such version, a missing feature) throw engine::Error with one sentence
// naming what is missing.

#include "engine/render/Viewport.h"

#include <memory>
#include <string>

namespace engine {

// The shading-language family a context runs: desktop GL 3.3 core or OpenGL ES 3.0.
enum class GlApi { OpenGL33Core, OpenGLES30 };

struct OffscreenContextOptions {
    GlApi api = GlApi::OpenGL33Core;
    int width = 256; // size of the back buffer in pixels
    int height = 256;
};

class GlContext {
public:
    virtual ~GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes an EGL surfaceless context current on this thread, with a back buffer of the given size.
    static std::unique_ptr<GlContext> CreateOffscreen(const OffscreenContextOptions& options = {});

    GlApi Api() const { return api; }
    // GL_VERSION and GL_RENDERER of the context, for logs and error messages.
    const std::string& VersionText() const { return versionText; }
    const std::string& RendererText() const { return rendererText; }

    virtual void MakeCurrent() = 0;
    // Shows the back buffer (a window); nothing for an offscreen context.
    virtual void SwapBuffers() = 0;
    // The framebuffer object name that holds the back buffer (0 for a window).
    virtual unsigned BackbufferFramebuffer() const = 0;
    // The back buffer's size in pixels (a high-DPI window has more pixels than points).
    virtual PixelSize BackbufferSize() const = 0;

protected:
    GlContext() = default;
    // Reads version and renderer of the current context and checks the version that `api` needs.
    void CheckVersion();

    GlApi api = GlApi::OpenGL33Core;
    std::string versionText;
    std::string rendererText;
};

} // namespace engine
