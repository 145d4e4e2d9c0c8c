#include "engine/gl/GlContext.h"

#include "engine/core/Errors.h"

namespace engine {

// A page draws to its canvas only: the window's context is the one context there is.
std::unique_ptr<GlContext> GlContext::CreateOffscreen(const OffscreenContextOptions&) {
    throw Error("Could not create an offscreen OpenGL context: the browser build draws to its canvas only.");
}

} // namespace engine
