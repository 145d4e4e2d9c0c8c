#pragma once
// The UI event system: turns the frame's device input (DeviceInput: mouse buttons, every finger)
// into pointer events for the UI components under the pointers.
//
// It runs in the frame's Input stage, after the platform has filled DeviceInput, so the events
// reach the components before their per-frame updates. For each pointer: a press hit-tests the
// canvases from the top (highest sorting order first, then the graphics drawn last first; only
// raycast targets count) and sends pointer down; a move sends drag once the pointer has moved
// pixelDragThreshold pixels from its press (0 by default: on-screen sticks and pads need every
// pixel) to the drag handler; a release sends pointer up to the object that took the down, then
// a click if the pointer is still over it, then end-drag. See PointerHandlers.h for the routing.
// The mouse also hovers: what it is over gets pointer enter and, when it leaves, pointer exit.
// Last, the keyboard: the FocusNavigator moves the focus in the navigation scope on top and
// works the focused control (Tab, arrows, Enter, Space, Escape).
//
// Only the event system made current last (the most recently enabled) processes input.

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <map>

namespace engine {

class Graphic;
class SceneObject;

class EventSystem : public Component {
public:
    // The event system that processes input, or null.
    static EventSystem* Current();

    float PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(float value) { pixelDragThreshold = value; }

    // The topmost raycast-target graphic under a screen point, over every canvas, or null.
    Graphic* RaycastTop(Vec2 screenPoint) const;
    // Whether a pressed pointer (or, for the mouse, the pointer position) is over the UI.
    bool IsPointerOverUi(int pointerId = PointerEventData::MouseLeftId) const;
    // The pointer's state while it is pressed, or null.
    const PointerEventData* Pointer(int pointerId) const;
    // The object the mouse hovers (the one that took pointer enter), or null.
    SceneObject* Hovered() const { return hovered.Get(); }
    // The keyboard's focus.
    FocusNavigator& Navigator() { return navigator; }

    // Reads DeviceInput and sends this frame's events (the Input stage does this).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(int pointerId, MouseButton button, Vec2 position);
    void Move(int pointerId, Vec2 position, Vec2 delta);
    void Release(int pointerId, Vec2 position);
    int FingerPointerId(std::int64_t fingerId, bool create);
    void Hover(const DeviceInput& in);

    float pixelDragThreshold = 0.0f;
    std::map<int, PointerEventData> pointers;          // pressed pointers by id
    std::map<std::int64_t, int> fingerIds;             // platform finger id to pointer id
    EventHandle inputHandle = 0;
    Ref<SceneObject> hovered;
    FocusNavigator navigator;
};

} // namespace engine
