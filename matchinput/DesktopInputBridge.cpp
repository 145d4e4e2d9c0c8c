#include "matchinput/DesktopInputBridge.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "matchinput/MatchInput.h"
#include "tesselinput/InputPositionPad.h"

namespace game {

using engine::DeviceInput;
using engine::MouseButton;

DesktopInputBridge& DesktopInputBridge::Build(engine::World& world) {
    for (DesktopInputBridge* b : world.FindComponents<DesktopInputBridge>(true))
        if (!b->Destroyed()) return *b;
    auto& o = world.CreateObject(ObjectName);
    o.SetSurvivesSceneLoad();
    auto& bridge = o.AddComponent<DesktopInputBridge>();
    const engine::Ref<DesktopInputBridge> ref(bridge);
    o.AddComponent<DesktopPointerPoster>(ref).SetInputKey(MatchInput::MouseKey);
    o.AddComponent<DesktopButtonPoster>(ref, MatchInput::PlaceKey);
    o.AddComponent<DesktopButtonPoster>(ref, MatchInput::PassKey, engine::KeyCode::P);
    o.AddComponent<DesktopButtonPoster>(ref, MatchInput::FreePlaceKey, engine::KeyCode::CapsLock);
    o.AddComponent<DesktopButtonPoster>(ref, PauseKey, engine::KeyCode::Escape);
    return bridge;
}

bool DesktopInputBridge::PointOverOtherUi(engine::Vec2 screen) const {
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Graphic* top = events ? events->RaycastTop(screen) : nullptr;
    if (!top) return false;
    const auto* pad = top->Owner().GetComponent<TesselInput::InputPositionPad>();
    return !(pad && pad->InputKey() == MatchInput::MouseKey);
}

void DesktopInputBridge::Update() {
    const DeviceInput& in = DeviceInput::Current();
    if (!in.Touches().empty()) {
        mouseActive = false;
        return;
    }
    const bool anyDown = in.GetMouseButtonDown(MouseButton::Left) || in.GetMouseButtonDown(MouseButton::Right) ||
                         in.GetMouseButtonDown(MouseButton::Middle);
    const engine::Vec2 delta = in.MouseDelta();
    if (anyDown || delta.x != 0.0f || delta.y != 0.0f) mouseActive = true;
    // A press keeps its verdict while held: a drag that began on a control stays with it.
    const bool hoveredUiBefore = hoversUi;
    hoversUi = PointOverOtherUi(in.MousePosition());
    if (!in.GetMouseButton(MouseButton::Left) || in.GetMouseButtonDown(MouseButton::Left)) mouseOverUi = hoversUi;
    // The UI has already seen this frame's clicks: a quick click may have closed the menu it hit
    // (Resume), so what was under the mouse a frame ago counts too.
    if (in.GetMouseButtonDown(MouseButton::Left)) mouseOverUi = mouseOverUi || hoveredUiBefore;
}

void DesktopPointerPoster::Update() {
    DesktopInputBridge* b = bridge.Get();
    const DeviceInput& in = DeviceInput::Current();
    if (b && b->MouseOnBoardArea()) {
        PostValue(TesselInput::InputState::Input, in.MousePosition());
        posting = Posting::Position;
    } else if (b && b->MouseActive() && !in.MousePresent()) {
        // Out of the window: "no pointer", once, so the cursor leaves the board.
        if (posting != Posting::NoPointer) PostValue(TesselInput::InputState::Input, engine::Vec2{});
        posting = Posting::NoPointer;
    } else {
        Release();
    }
}

void DesktopPointerPoster::Release() {
    if (posting == Posting::Idle) return;
    posting = Posting::Idle;
    PostValue(TesselInput::InputState::Release, engine::Vec2{});
}

void DesktopButtonPoster::Update() {
    const DeviceInput& in = DeviceInput::Current();
    const bool down = keyCode ? in.GetKeyDown(*keyCode) : in.GetMouseButtonDown(MouseButton::Left);
    const bool up = keyCode ? in.GetKeyUp(*keyCode) : in.GetMouseButtonUp(MouseButton::Left);
    const bool held = keyCode ? in.GetKey(*keyCode) : in.GetMouseButton(MouseButton::Left);
    if (down && !pressed) {
        DesktopInputBridge* b = bridge.Get();
        // The mouse button counts only on the board's area; keys count anywhere in the window.
        if (keyCode || (b && b->MouseOnBoardArea())) {
            pressed = true;
            PostValue(TesselInput::InputState::Input, true);
            // Pressed and let go within this frame: the release goes out in the next one.
            return;
        }
    }
    if (pressed && (up || !held)) Release();
}

void DesktopButtonPoster::Release() {
    if (!pressed) return;
    pressed = false;
    PostValue(TesselInput::InputState::Release, false);
}

} // namespace game
