/*
 * Feeds a window's SDL events into DeviceInput, translating keys, buttons and coordinates on the
 * way. The constructor installs an observer on the window, and the destructor removes it.
 * ReadInput drives a frame: it begins the frame in DeviceInput, then calls Window::ProcessEvents,
 * which calls the observer back for the events it takes. The outcome of ProcessEvents is kept in
 * running, and the screen size is passed on last.
 */
#include "engine/sdl/WindowInput.h"

#include "engine/platform/DeviceInput.h"
#include "engine/sdl/Window.h"

#include <SDL.h>

namespace engine {
namespace {

// The three ranges rely on KeyCode keeping its letters, digits and function keys consecutive, as
// SDL does: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Reordering that enum would
// break the mapping without a compile error.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + int(k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + int(k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    // Keys without a counterpart still reach PressKey and ReleaseKey, as KeyCode::None.
    default: return KeyCode::None;
    }
}

// Returns false for other buttons, such as the side buttons, and then leaves out untouched.
bool MapButton(Uint8 b, MouseButton& out) {
    switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
    }
}

// SDL marks its copies by device id: SDL_TOUCH_MOUSEID on mouse events made from a finger,
// SDL_MOUSE_TOUCHID on fingers made from the mouse.
bool FromOtherDevice(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default: return false;
    }
}

} // namespace

// Takes the window's single observer slot, replacing any observer set before. The lambda captures
// this, so the object must stay where it is.
WindowInput::WindowInput(Window& w) : window(w) {
    window.eventObserver = [this](const SDL_Event& e) {
        DeviceInput& in = DeviceInput::Current();
        // Sizes are read again for every event, so positions follow a resize at once.
        const PixelSize points = window.Size();
        const PixelSize pixels = window.DrawableSize();
        const float sx = points.width > 0 ? float(pixels.width) / float(points.width) : 1.0f;
        const float sy = points.height > 0 ? float(pixels.height) / float(points.height) : 1.0f;
        // With 1280x720 points over 2560x1440 pixels, a mouse at (100, 50) becomes (200, 1340):
        // both scales are 2, and y is 1440 - 100.
        auto mousePixels = [&](int x, int y) { return Vec2(float(x) * sx, float(pixels.height) - float(y) * sy); };
        // On the same 2560x1440 area, a finger at (0.5, 0.25) becomes (1280, 1080).
        auto fingerPixels = [&](float x, float y) {
            return Vec2(x * float(pixels.width), (1.0f - y) * float(pixels.height));
        };
        // SDL copies the first finger of a touch screen as mouse events, and may copy the mouse
        // as a finger: one device would arrive as two pointers. Only the originals count.
        if (FromOtherDevice(e)) return;
        MouseButton button = MouseButton::Left;
        switch (e.type) {
        case SDL_MOUSEMOTION: in.MoveMouse(mousePixels(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            // The position is updated first, so the press is recorded where the click happened.
            // Unmapped buttons still move the mouse.
            in.MoveMouse(mousePixels(e.button.x, e.button.y));
            if (MapButton(e.button.button, button)) in.PressMouseButton(button);
            break;
        case SDL_MOUSEBUTTONUP:
            in.MoveMouse(mousePixels(e.button.x, e.button.y));
            if (MapButton(e.button.button, button)) in.ReleaseMouseButton(button);
            break;
        case SDL_MOUSEWHEEL: {
            // Under a flipped direction SDL reports both axes with the opposite sign; multiplying
            // by -1 turns them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            in.Scroll(Vec2(float(e.wheel.x) * flip, float(e.wheel.y) * flip));
            break;
        }
        case SDL_FINGERDOWN: in.TouchDown(std::int64_t(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: in.TouchMove(std::int64_t(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: in.TouchUp(std::int64_t(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_KEYDOWN:
            // A held key sends further key-down events marked as repeats; only the first counts as
            // a press.
            if (!e.key.repeat) in.PressKey(MapKey(e.key.keysym.sym));
            break;
        case SDL_KEYUP: in.ReleaseKey(MapKey(e.key.keysym.sym)); break;
        case SDL_WINDOWEVENT:
            // Once focus is gone, key releases no longer arrive here, so held state cannot wait
            // for them.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.Reset();
            if (e.window.event == SDL_WINDOWEVENT_ENTER) in.SetMousePresent(true);
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) in.SetMousePresent(false);
            break;
        default: break;
        }
    };
}

// Without this the window would keep calling a lambda that points at a destroyed object. The
// window must therefore outlive this WindowInput.
WindowInput::~WindowInput() { window.eventObserver = nullptr; }

void WindowInput::ReadInput(World&) {
    DeviceInput& in = DeviceInput::Current();
    // Must precede ProcessEvents, because the observer fills DeviceInput during that call.
    in.BeginFrame();
    running = window.ProcessEvents();
    // Read after the events, so a resize handled in this call is already included.
    const PixelSize pixels = window.DrawableSize();
    in.SetScreenSize(Vec2(float(pixels.width), float(pixels.height)));
}

} // namespace engine
