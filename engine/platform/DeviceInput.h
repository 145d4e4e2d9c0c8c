#pragma once
// What the input devices reported for the current frame: the mouse, every finger on a touch
// screen and the keyboard. A platform fills it in the input step of each frame (the SDL window
// from its events, the headless driver from scripted calls); game and UI code only read it.
//
// Screen positions are in pixels from the bottom-left corner of the drawable area (the same
// convention as the cameras' screen points). "Down" and "Up" queries are true during the one frame
// in which the change was reported; a press and release reported in the same frame give both.

#include "engine/core/Vec2.h"
#include "engine/platform/KeyCode.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    std::int64_t fingerId = 0; // stable while the finger stays on the screen
    Vec2 position;
    Vec2 delta;                // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class DeviceInput {
public:
    // The one device state of the program.
    static DeviceInput& Current();

    // ---- queries
    Vec2 MousePosition() const { return mousePosition; }
    Vec2 MouseDelta() const { return mouseDelta; }
    bool MousePresent() const { return mousePresent; }
    bool GetMouseButton(MouseButton b) const { return buttons[Index(b)].held; }
    bool GetMouseButtonDown(MouseButton b) const { return buttons[Index(b)].down; }
    bool GetMouseButtonUp(MouseButton b) const { return buttons[Index(b)].up; }
    Vec2 ScrollDelta() const { return scrollDelta; } // wheel steps this frame, y positive away from the user
    std::span<const Touch> Touches() const { return touches; }
    bool GetKey(KeyCode k) const { return keys[Index(k)].held; }
    bool GetKeyDown(KeyCode k) const { return keys[Index(k)].down; }
    bool GetKeyUp(KeyCode k) const { return keys[Index(k)].up; }
    Vec2 ScreenSize() const { return screenSize; } // drawable size in pixels

    // ---- reported by the platform
    // Starts a frame: clears the one-frame edges and deltas, drops fingers that ended last frame
    // and turns the others stationary until they move again.
    void BeginFrame();
    void SetScreenSize(Vec2 size) { screenSize = size; }
    void MoveMouse(Vec2 position);
    void SetMousePresent(bool present) { mousePresent = present; }
    void PressMouseButton(MouseButton b);
    void ReleaseMouseButton(MouseButton b);
    void Scroll(Vec2 steps) { scrollDelta += steps; }
    void TouchDown(std::int64_t fingerId, Vec2 position);
    void TouchMove(std::int64_t fingerId, Vec2 position);
    void TouchUp(std::int64_t fingerId, Vec2 position, bool cancelled = false);
    void PressKey(KeyCode k);
    void ReleaseKey(KeyCode k);
    // Forgets everything (held buttons and keys, fingers): for tests and for a lost window focus.
    void Reset();

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static constexpr std::size_t KeyCount = std::size_t(KeyCode::Mouse2) + 1;
    static std::size_t Index(MouseButton b) { return std::size_t(b); }
    static std::size_t Index(KeyCode k) { return std::size_t(k) < KeyCount ? std::size_t(k) : 0; }
    static void Press(Edge& e);
    static void Release(Edge& e);
    Touch* FindTouch(std::int64_t fingerId);

    Vec2 mousePosition;
    Vec2 mouseDelta;
    bool mousePresent = true;
    Vec2 scrollDelta;
    Vec2 screenSize{1280, 720};
    std::array<Edge, 3> buttons{};
    std::array<Edge, KeyCount> keys{};
    std::vector<Touch> touches;
};

} // namespace engine
