#pragma once
// The desktop player's input: posts the real mouse and keyboard under the registry keys that the
// match reads, as on-screen controls would:
//
//   mouse position  -> "Mouse"    while the mouse is in the window and not over other UI
//   left button     -> "Left"     (not when pressed over other UI, e.g. a menu button)
//   P               -> "P"        Caps Lock -> "CapsLock"      Escape -> "Pause"
//
// The right button needs no bridge: the match input asks the device for it.
//
// Mouse, touch and on-screen controls must not fight: while a finger touches the screen the mouse
// is not posted at all (the touch goes through the on-screen pad), and the mouse counts again only
// once it moves or clicks; UI under the mouse (anything but the board's position pad) takes the
// mouse, and the pointer then posts one release, so the cursor stays where it was on the board.
// Posts under a key of one frame keep the first applied, so a bridge post and a control's post of
// the same frame do not add up.

#include "engine/core/Vec2.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace game {

class DesktopInputBridge : public engine::Component {
public:
    // Builds the bridge object ("Desktop Input") with one poster per key; it survives scene loads.
    static DesktopInputBridge& Build(engine::World& world);

    // Whether the mouse is the pointer in use (it moved or clicked since the last touch).
    bool MouseActive() const { return mouseActive; }
    // Whether the mouse position is over UI other than the board pad, as of this frame.
    bool MouseOverUi() const { return mouseOverUi; }

    std::string ClassName() const override { return "DesktopInputBridge"; }

    static constexpr int UpdateOrder = -2000000; // before the posters read its verdict

protected:
    void Update() override;

private:
    bool mouseActive = false;
    bool mouseOverUi = false;
};

} // namespace game
