/*
 * Turns reports from the platform into per-frame state. BeginFrame has to run before a frame's
 * reports, since it wipes the edges and deltas that they then build up; held flags and positions
 * carry over. Touch reports look up their finger through FindTouch, which sees only fingers still
 * on the screen.
 */
#include "engine/platform/DeviceInput.h"

#include <algorithm>

namespace engine {

DeviceInput& DeviceInput::Current() {
    static DeviceInput input;
    return input;
}

void DeviceInput::BeginFrame() {
    mouseDelta = {};
    scrollDelta = {};
    for (Edge& e : buttons) e.down = e.up = false;
    for (Edge& e : keys) e.down = e.up = false;
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
}

void DeviceInput::MoveMouse(Vec2 position) {
    // Adds up, so moves from 10 to 13 and then to 18 in one frame give a delta of 8.
    mouseDelta += position - mousePosition;
    mousePosition = position;
}

void DeviceInput::Press(Edge& e) {
    // A repeated press, such as keyboard auto-repeat, finds held already set and raises no second
    // down edge.
    if (!e.held) e.down = true;
    e.held = true;
}

void DeviceInput::Release(Edge& e) {
    if (e.held) e.up = true;
    e.held = false;
}

void DeviceInput::PressMouseButton(MouseButton b) { Press(buttons[Index(b)]); }
void DeviceInput::ReleaseMouseButton(MouseButton b) { Release(buttons[Index(b)]); }
void DeviceInput::PressKey(KeyCode k) {
    if (k != KeyCode::None) Press(keys[Index(k)]);
}
void DeviceInput::ReleaseKey(KeyCode k) {
    if (k != KeyCode::None) Release(keys[Index(k)]);
}

Touch* DeviceInput::FindTouch(std::int64_t fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

void DeviceInput::TouchDown(std::int64_t fingerId, Vec2 position) {
    if (FindTouch(fingerId)) { // a repeated down is a move
        TouchMove(fingerId, position);
        return;
    }
    // A finger id reused within the frame it ended gets a second entry; the ended one stays until
    // BeginFrame.
    touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
}

void DeviceInput::TouchMove(std::int64_t fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->delta += position - t->position;
    t->position = position;
    // Began outlasts moves in the same frame, so readers still see the touch start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void DeviceInput::TouchUp(std::int64_t fingerId, Vec2 position, bool cancelled) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->delta += position - t->position;
    t->position = position;
    t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
}

void DeviceInput::Reset() {
    const Vec2 size = screenSize;
    *this = DeviceInput();
    screenSize = size;
}

} // namespace engine
