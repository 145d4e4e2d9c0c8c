/*
 * Records the driver's version and renderer texts, then rejects a context whose kind or version
 * does not fit `api`; it needs a current context.
 */
#include "engine/gl/GlContext.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace engine {

void GlContext::CheckVersion() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    versionText = version ? version : "unknown";
    rendererText = renderer ? renderer : "unknown";
    // Major times ten plus minor, so 3.3 is 33. The kind is tested as well, since desktop 4.6 (46)
    // would otherwise pass as ES 3.0.
    const int have = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if (api == GlApi::OpenGL33Core) {
        if (!desktop || have < 33)
            throw Error(fmt::format("OpenGL 3.3 core is required, but the driver offers {} ({}).", versionText,
                                    rendererText));
    } else if (desktop || have < 30) {
        throw Error(fmt::format("OpenGL ES 3.0 is required, but the driver offers {} ({}).", versionText,
                                rendererText));
    }
}

} // namespace engine
