/*
 * Opens an SDL window with an OpenGL context and answers the engine's questions about its size,
 * events and display. Open does the setup in a fixed order: video subsystem, GL library, context
 * attributes, window, context, swap interval. What it creates is held by Window::Impl, whose
 * destructor also cleans up when Open throws halfway. After that, ProcessEvents drains SDL's
 * queue, passes events to eventObserver and records a close request, while size and full-screen
 * queries ask SDL afresh.
 */
#include "engine/sdl/Window.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string_view>

namespace engine {
namespace {

// Owns the GL context but borrows the window, so it has to be destroyed while the window still
// exists.
class SdlGlContext final : public GlContext {
public:
    // SDL_GL_CreateContext leaves a new context current, so CheckVersion runs with this one
    // current and with api already assigned.
    SdlGlContext(SDL_Window* w, SDL_GLContext c, GlApi a) : window(w), context(c) {
        api = a;
        CheckVersion();
    }
    ~SdlGlContext() override { SDL_GL_DeleteContext(context); }

    void MakeCurrent() override {
        if (SDL_GL_MakeCurrent(window, context) != 0)
            throw Error(fmt::format("Could not make the window's OpenGL context current: {}.", SDL_GetError()));
    }
    void SwapBuffers() override { SDL_GL_SwapWindow(window); }
    unsigned BackbufferFramebuffer() const override { return 0; }
    PixelSize BackbufferSize() const override {
        PixelSize s;
        SDL_GL_GetDrawableSize(window, &s.width, &s.height);
        return s;
    }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlGlContext> context;
    // Stays true once set, so every later ProcessEvents also returns false.
    bool closeRequested = false;
    bool vsync = false;
    int eventsProcessed = 0;

    // SDL's video and its GL library stay loaded for the rest of the process (see Open).
    ~Impl() {
        // The context goes before the window it was made for. Either may still be null if Open
        // threw early; resetting a null pointer does nothing.
        context.reset();
        if (window) SDL_DestroyWindow(window);
    }
};

Window::Window(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
Window::~Window() = default;

namespace {

// SDL falls back to drivers that show nothing when there is no display; those count only when asked for.
bool ShowsNothing(const char* driver) {
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// Compares the whole name without regard to case, so "Offscreen" asks for "offscreen".
bool AskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

// A variable that is set but empty counts as not set. The Emscripten build has no call to this,
// hence maybe_unused.
[[maybe_unused]] bool Set(const char* variable) {
    const char* v = SDL_getenv(variable);
    return v && *v;
}

constexpr const char* NoDisplay = "Could not open a window: no display (set DISPLAY or WAYLAND_DISPLAY, or "
                                  "SDL_VIDEODRIVER=offscreen to run without one).";

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& requested) {
#ifdef __EMSCRIPTEN__
    // A page always has its canvas; WebGL 2 is OpenGL ES 3.0.
    WindowOptions options = requested;
    options.api = GlApi::OpenGLES30;
#else
    const WindowOptions& options = requested;
    // Without any display SDL's probes print their own complaints; say it once, before them.
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) throw Error(NoDisplay);
#endif

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Error(fmt::format("Could not open a window: no video display ({}).", SDL_GetError()));
    // The driver SDL settled on is known only after initialisation, so this check cannot move up;
    // a rejected driver is released before the throw.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error(NoDisplay);
    }
    // Loaded once more than any window unloads it: closing a window would unload the GL driver,
    // and the next window would load and set it up again.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    // Created before the window so that a throw further down destroys whatever already exists.
    auto impl = std::make_unique<Impl>();

    const bool gles = options.api == GlApi::OpenGLES30;
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both. Desktop asks for 3.3 core, ES for 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) throw Error(fmt::format("Could not open a window: {}.", SDL_GetError()));

    SDL_GLContext gl = SDL_GL_CreateContext(impl->window);
    if (!gl)
        throw Error(fmt::format("Could not create an {} context for the window: {}.",
                                gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError()));
    impl->context = std::make_unique<SdlGlContext>(impl->window, gl, options.api);
    // The swap interval belongs to the current context, so this follows context creation. vsync
    // becomes true only if it was requested and SDL accepted it; when it was not requested, the
    // next line turns it off explicitly.
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

GlContext& Window::Context() { return *impl->context; }

PixelSize Window::Size() const {
    PixelSize s;
    SDL_GetWindowSize(impl->window, &s.width, &s.height);
    return s;
}

PixelSize Window::DrawableSize() const { return impl->context->BackbufferSize(); }

// A window 1280 points wide with 2560 drawable pixels gives 2. A width of zero gives 1 instead of
// dividing by zero.
float Window::PixelDensity() const {
    const PixelSize points = Size();
    const PixelSize pixels = DrawableSize();
    return points.width > 0 ? float(pixels.width) / float(points.width) : 1.0f;
}

// Empties the queue even after a close request, so the observer still sees the events behind it.
// The count starts again at zero on every call.
bool Window::ProcessEvents() {
    SDL_Event event;
    impl->eventsProcessed = 0;
    while (SDL_PollEvent(&event)) {
        ++impl->eventsProcessed;
        if (eventObserver) eventObserver(event);
        if (event.type == SDL_QUIT) impl->closeRequested = true;
        // SDL sends SDL_QUIT for a closed window only when it is the last one, so close events are
        // watched too.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) impl->closeRequested = true;
    }
    return !impl->closeRequested;
}

bool Window::CloseRequested() const { return impl->closeRequested; }
int Window::EventsProcessed() const { return impl->eventsProcessed; }

// With a null pointer SDL reports a waiting event but leaves it in the queue.
bool Window::EventPending() { return SDL_PollEvent(nullptr) == 1; }

void Window::WaitForEvent(double seconds) {
    if (seconds <= 0.0) return;
    // Rounds to the nearest millisecond: 0.0166 s becomes 17. The null pointer leaves the event
    // queued for ProcessEvents.
    SDL_WaitEventTimeout(nullptr, int(seconds * 1000.0 + 0.5));
}

// ProcessEvents counts this event and shows it to the observer, but it matches neither close test.
void Window::Wake() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

bool Window::VsyncActive() const { return impl->vsync; }

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}
void Window::SwapBuffers() { impl->context->SwapBuffers(); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl->window, title.c_str()); }

// A refused switch is logged, not thrown, and the game goes on in the mode it had.
void Window::SetFullscreen(bool on) {
    if (on == Fullscreen()) return;
    if (SDL_SetWindowFullscreen(impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("The window cannot go ") + (on ? "full screen" : "back from full screen") + ": " + SDL_GetError());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also covers
// the mode SetFullscreen uses.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN) != 0; }

} // namespace engine
