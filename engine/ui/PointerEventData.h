#pragma once
// One pointer as the UI event system tracks it between its press and release: the mouse (one
// pointer per button) or one finger of a touch screen.
//
// Pointer ids: the mouse's buttons are MouseLeftId (-1), MouseRightId (-2), MouseMiddleId (-3);
// fingers get small ids from 0 up, the lowest free one when the finger touches down, kept while
// it stays on the screen (the platform's own finger ids are large and arbitrary).

#include "engine/core/Vec2.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {

class SceneObject;

struct PointerEventData {
    static constexpr int MouseLeftId = -1;
    static constexpr int MouseRightId = -2;
    static constexpr int MouseMiddleId = -3;

    int pointerId = MouseLeftId;
    MouseButton button = MouseButton::Left; // fingers press the primary (left) button
    Vec2 position;                          // pixels from the bottom-left corner
    Vec2 delta;                             // movement since the previous frame, pixels
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;

    Ref<SceneObject> pointerCurrentRaycast; // what the pointer is over now
    Ref<SceneObject> rawPointerPress;       // what was hit at the press
    Ref<SceneObject> pointerPress;          // the object that took the press
    Ref<SceneObject> pointerDrag;           // the object that takes the drag

    bool IsPrimary() const { return button == MouseButton::Left; }
};

} // namespace engine
