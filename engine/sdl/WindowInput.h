#pragma once
// The window's input step: reads the SDL events of a Window once per frame into DeviceInput.
//
// Mouse positions arrive in window points from the top-left corner; they are turned into pixels
// of the drawable area from the bottom-left corner (scaled by the pixel density of a high-DPI
// window), as DeviceInput wants. Fingers arrive normalised to the window; they are turned into
// pixels the same way and keep SDL's finger id while they touch. The mouse events that SDL makes
// from a finger (and the fingers it may make from the mouse) are left out, so a touch is one
// pointer and a real mouse can be used beside real fingers. Losing the window's focus releases
// every held key and button, so nothing stays stuck down.

#include "engine/platform/PlatformInput.h"

namespace engine {

class Window;

class WindowInput final : public PlatformInput {
public:
    explicit WindowInput(Window& window);
    ~WindowInput() override;
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    void ReadInput(World& world) override;
    // False once the user has asked to close the window.
    bool Running() const { return running; }

private:
    Window& window;
    bool running = true;
};

} // namespace engine
