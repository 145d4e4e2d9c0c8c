// The offscreen context of the desktop: EGL surfaceless (Mesa), its back buffer a framebuffer object.
#include "engine/gl/GlContext.h"

#include "engine/core/Errors.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Walks the space-separated list and compares whole words, because a plain substring search would
// also accept a longer extension name that merely contains this one. A null list, which
// eglQueryString returns on failure, counts as having no extensions.
bool HasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view all(list);
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find(' ', at);
        // The last word has no space after it, so it ends at the end of the list; `at` then
        // becomes size + 1 and the loop stops.
        if (end == std::string_view::npos) end = all.size();
        if (all.substr(at, end - at) == name) return true;
        at = end + 1;
    }
    return false;
}

// Codes outside the list are still reported, as at least four hex digits: 10 would print as "EGL
// error 0x000A".
std::string EglErrorName(EGLint code) {
    switch (code) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    default: return fmt::format("EGL error 0x{:04X}", code);
    }
}

// `what` is placed in the middle of a sentence, so pass it without a closing full stop.
[[noreturn]] void Fail(std::string_view what) {
    throw Error(fmt::format("Could not create an offscreen OpenGL context: {}.", what));
}

// The surfaceless display is one per process: every context shares it, and it stays initialised
// once made (see Destroy).

class EglSurfacelessContext final : public GlContext {
public:
    // Runs in stages, each relying on the one before: client extensions, display, initialisation,
    // display extensions, context, then the GL objects. Up to eglInitialize there is nothing to
    // release, so those failures throw directly; later ones pass through the catch block.
    explicit EglSurfacelessContext(const OffscreenContextOptions& options) : size{options.width, options.height} {
        api = options.api;
        if (size.width <= 0 || size.height <= 0) throw ArgumentOutOfRangeError("Back buffer size must be positive.");

        // Asking with EGL_NO_DISPLAY yields the extensions of the EGL library itself, which must
        // be known before a platform display can be requested.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_EXT_platform_base"))
            Fail("EGL lacks the client extension EGL_EXT_platform_base");
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
            Fail("EGL lacks the surfaceless platform (EGL_MESA_platform_surfaceless); is Mesa's libegl-mesa0 installed?");

        // The core eglGetPlatformDisplay aborts under epoxy before a display exists; the EXT entry does not.
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) Fail("no surfaceless EGL display");
        EGLint major = 0;
        EGLint minor = 0;
        // Initialising a display that is already initialised is allowed and has no further effect,
        // so second and later contexts take this same path.
        if (!eglInitialize(display, &major, &minor))
            Fail(fmt::format("eglInitialize failed ({})", EglErrorName(eglGetError())));

        // A destructor does not run for an object whose constructor threw, so the catch block has
        // to release the context and GL objects itself before passing the exception on.
        try {
            const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
            if (!HasExtension(extensions, "EGL_KHR_no_config_context"))
                Fail("EGL lacks EGL_KHR_no_config_context");
            if (!HasExtension(extensions, "EGL_KHR_surfaceless_context"))
                Fail("EGL lacks EGL_KHR_surfaceless_context");

            const bool gles = api == GlApi::OpenGLES30;
            // The bound API is per-thread state that decides which kind of context
            // eglCreateContext makes, so it must be set before that call.
            if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
                Fail(gles ? "EGL cannot bind OpenGL ES" : "EGL cannot bind desktop OpenGL");
            // Asking for a version accepts any higher, compatible one.
            const EGLint glAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                           EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                           EGL_NONE};
            const EGLint glesAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
            // No config is needed because the context never gets an EGL surface; this depends on
            // the no-config extension checked above. Passing EGL_NO_CONTEXT as the share context
            // means textures and buffers are not shared with other contexts.
            context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, gles ? glesAttributes : glAttributes);
            if (context == EGL_NO_CONTEXT)
                Fail(fmt::format("{} is not available ({})", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                                 EglErrorName(eglGetError())));
            // Must come before the next two calls, as both issue GL commands that act on the
            // current context.
            MakeCurrent();
            CheckVersion();
            CreateBackbuffer();
        } catch (...) {
            Destroy();
            throw;
        }
    }

    ~EglSurfacelessContext() override { Destroy(); }

    void MakeCurrent() override {
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            throw Error(fmt::format("Could not make the offscreen OpenGL context current ({}).",
                                    EglErrorName(eglGetError())));
    }
    // There is no surface to present, so this just hands the queued commands to the driver without
    // waiting for them to finish.
    void SwapBuffers() override { glFlush(); }
    unsigned BackbufferFramebuffer() const override { return framebuffer; }
    PixelSize BackbufferSize() const override { return size; }

private:
    // Builds the framebuffer from a colour and a combined depth-stencil renderbuffer of the same
    // size. The names go straight into the members, so if the completeness check throws, Destroy
    // can still delete them.
    void CreateBackbuffer() {
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        // The check applies to the bound framebuffer, so its result is kept before unbinding and
        // tested afterwards.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) Fail(fmt::format("the back buffer is incomplete (0x{:04X})", status));
    }

    // Called from the destructor and from a constructor that failed at any point after
    // initialisation, so each handle may still have its empty value and is tested first.
    // Afterwards the thread has no current context if there was one to destroy.
    void Destroy() {
        if (context != EGL_NO_CONTEXT) {
            // GL deletes act on the current context. If another one were current, the same numeric
            // names could belong to its objects, so this context is made current first.
            if (eglGetCurrentContext() != context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            // Both names are generated by one call, so testing the first covers the pair.
            if (renderbuffers[0]) glDeleteRenderbuffers(2, renderbuffers);
            // EGL defers destroying a context while it is current, so it is released from the
            // thread first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
            context = EGL_NO_CONTEXT;
        }
        // The display stays initialised for the rest of the process: terminating it would unload the
        // driver, and the next context would load and set it up again.
        display = EGL_NO_DISPLAY;
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
    PixelSize size;
};

} // namespace

// The returned context is already current on the calling thread.
std::unique_ptr<GlContext> GlContext::CreateOffscreen(const OffscreenContextOptions& options) {
    return std::make_unique<EglSurfacelessContext>(options);
}

} // namespace engine
