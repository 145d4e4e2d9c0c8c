#pragma once
// The game's window (SDL2) with its OpenGL context: resizable, high-DPI aware.
//
// Window sizes are in points (what the desktop calls the window's size); the back buffer is in
// pixels and is larger on a high-DPI screen. The context's back buffer is the window's default
// framebuffer, so a GlDevice on Context() draws to the window. SDL's headers stay in Window.cpp;
// raw events can be observed (for device input) without them through the forward-declared type.
// Failing to open (no display, no GL) throws Error with one sentence naming what is missing. SDL's
// own stand-ins for a display (its offscreen and dummy drivers) count as no display unless
// SDL_VIDEODRIVER asks for them by name.
//
// In a web page the window is the page's canvas: it takes the canvas's size on the page (which
// the page makes fill the screen) and follows it when the page is resized or the phone turned, and
// its context is WebGL 2, that is OpenGL ES 3.0, whatever `api` asks.

#include "engine/gl/GlContext.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Tessel";
    int width = 1280; // in points
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false; // e.g. for tests on SDL's offscreen driver
    GlApi api = GlApi::OpenGL33Core;
};

class Window {
public:
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GlContext& Context();
    PixelSize Size() const;         // in points
    PixelSize DrawableSize() const; // in pixels
    // Pixels per point (1 on an ordinary screen, 2 on a typical high-DPI one).
    float PixelDensity() const;

    // Handles pending events; false once the user has asked to close the window.
    bool ProcessEvents();
    // How many events the last ProcessEvents took.
    int EventsProcessed() const;
    // Whether an event waits for ProcessEvents (the devices are read, nothing is taken).
    bool EventPending();
    // Waits until an event is pending or `seconds` have passed.
    void WaitForEvent(double seconds);
    // Ends a WaitForEvent now, from any thread (an empty event is queued).
    void Wake();
    // Whether SwapBuffers waits for the display (the driver accepted a swap interval of 1).
    bool VsyncActive() const;
    // The display's refresh rate in Hz (60 when the display does not say).
    int RefreshRate() const;
    bool CloseRequested() const;
    void SwapBuffers();
    void SetTitle(const std::string& title);
    // Full screen at the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool on);
    bool Fullscreen() const;

    // Called with every event ProcessEvents takes, before the window handles it.
    std::function<void(const SDL_Event&)> eventObserver;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace engine
