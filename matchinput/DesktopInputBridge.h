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
// Mouse, touch and on-screen controls must not fight:
// - while a finger touches the screen the mouse is not posted at all (the touch goes through the
//   on-screen pad), and the mouse counts again only once it moves or clicks;
// - UI under the mouse (anything but the board's position pad, the pad that posts "Mouse") takes
//   the mouse: the pointer posts one release, so the cursor stays where it was on the board and an
//   on-screen button clicked with the mouse acts there;
// - the mouse leaving the window posts "no pointer" once: the cursor leaves the board;
// - a press and release within one frame (a quick click or tap of a key) are posted in two frames,
//   so the press is seen; a click counts as the UI's when UI was under the mouse in this frame or
//   the one before, as a quick click can close the menu it hit before the bridge looks.
// Posts under a key of one frame keep the first applied, so a bridge post and a control's post of
// the same frame do not add up.

#include "engine/core/Vec2.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tesselinput/InputBase.h"

#include <optional>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace game {

class DesktopInputBridge : public engine::Component {
public:
    static constexpr int UpdateOrder = -2000000; // before its posters
    static constexpr const char* ObjectName = "Desktop Input";
    static constexpr const char* PauseKey = "Pause";

    // The bridge of the world, made with its posters when there is none ("Desktop Input", kept
    // across scene loads).
    static DesktopInputBridge& Build(engine::World& world);

    // Whether the mouse is the pointer in use (it moved or clicked since the last touch).
    bool MouseActive() const { return mouseActive; }
    // Whether the mouse is over UI other than the board's pad (as of its last press while held).
    bool MouseOverUi() const { return mouseOverUi; }
    // Whether the mouse may post this frame: active, in the window, not over other UI.
    bool MouseOnBoardArea() const { return mouseActive && engine::DeviceInput::Current().MousePresent() && !mouseOverUi; }

    std::string ClassName() const override { return "DesktopInputBridge"; }

protected:
    void Update() override;

private:
    bool PointOverOtherUi(engine::Vec2 screen) const;

    bool mouseActive = false;
    bool mouseOverUi = false;
    bool hoversUi = false; // other UI under the mouse at the last update
};

// Posts the mouse position under "Mouse" while the bridge lets it.
class DesktopPointerPoster : public TesselInput::InputBase {
public:
    static constexpr int UpdateOrder = DesktopInputBridge::UpdateOrder + 1;

    explicit DesktopPointerPoster(engine::Ref<DesktopInputBridge> owner) : bridge(std::move(owner)) {}
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string value) override { key = std::move(value); }
    void Release() override;

    std::string ClassName() const override { return "DesktopPointerPoster"; }

protected:
    void Update() override;

private:
    enum class Posting { Idle, Position, NoPointer };
    engine::Ref<DesktopInputBridge> bridge;
    std::string key = "Mouse";
    Posting posting = Posting::Idle;
};

// Posts a key or mouse button of the device as a button under a registry key: (Input, true) on
// press, (Release, false) on release.
class DesktopButtonPoster : public TesselInput::InputBase {
public:
    static constexpr int UpdateOrder = DesktopInputBridge::UpdateOrder + 1;

    DesktopButtonPoster(engine::Ref<DesktopInputBridge> owner, std::string registryKey, engine::KeyCode deviceKey)
        : bridge(std::move(owner)), key(std::move(registryKey)), keyCode(deviceKey) {}
    // The left mouse button, posted only when pressed on the board's area.
    DesktopButtonPoster(engine::Ref<DesktopInputBridge> owner, std::string registryKey)
        : bridge(std::move(owner)), key(std::move(registryKey)) {}

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string value) override { key = std::move(value); }
    void Release() override;
    bool Pressed() const { return pressed; }

    std::string ClassName() const override { return "DesktopButtonPoster"; }

protected:
    void Update() override;

private:
    engine::Ref<DesktopInputBridge> bridge;
    std::string key;
    std::optional<engine::KeyCode> keyCode; // none: the left mouse button
    bool pressed = false;
};

} // namespace game
