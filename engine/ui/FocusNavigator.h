#pragma once
// The keyboard's side of the UI event system: keeps one focused selectable, in the navigation
// scope on top (NavigationScope::Top), and works it with the keys:
//
//   Tab, Down            focus the next selectable of the scope (wrapping)
//   Shift+Tab, Up        the previous one
//   Left, Right          the focused control's Adjust (a slider's value, a list's option); when
//                        it has no use for them, the previous or next selectable
//   Enter, Space         the focused control's Submit (a button clicks)
//   Escape               the scope's onCancel, if it has one
//
// When a scope comes on top, the focus goes to what it had when it was last on top, else its
// firstFocus, else its first selectable. The mouse entering a selectable of the top scope moves
// the focus there, so the highlighted control is always the one Enter works.

#include "engine/scene/Ref.h"

namespace engine {

class DeviceInput;
class NavigationScope;
class SceneObject;
class Selectable;

class FocusNavigator {
public:
    // Once per frame, after the pointers: follows the top scope and reads the keys.
    void Process(const DeviceInput& in);
    // The mouse came over `object` (null: over nothing).
    void PointerEntered(SceneObject* object);
    // The focused selectable, or null.
    Selectable* Focused() const { return focused.Get(); }
    // Drops the focus (the event system was switched off).
    void Clear();

private:
    void Follow(NavigationScope* top);
    void Focus(Selectable* s);
    void Step(int direction);

    Ref<NavigationScope> scope;
    Ref<Selectable> focused;
};

} // namespace engine
