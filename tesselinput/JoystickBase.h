#pragma once
// What the three joysticks share: the settings and queries of JoystickCore, the pointer handlers,
// the first-run set-up, and the pressed/idle cycle. Only how the stick value leaves the control
// differs, and that is the one hook a joystick provides: SendValue.
//
// Base is the component the joystick is: InputBase for InputJoystick (it posts under its own key),
// a plain engine::Component for the joysticks that post through child inputs.
//
// While pressed, every late update sends (Input, stick value). Release (pointer up, and disabling
// as each joystick wires it) sends (Release, (0, 0)) once, only if pressed; it leaves the handle
// where it is, pointer up centres it afterwards. The pointer that pressed the stick owns it until
// it lifts: other pointers neither move nor release it. A press that ends before it was sent (a
// tap within one frame) is sent just before its release (PointerPress.h).

#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/InputState.h"
#include "tesselinput/JoystickCore.h"
#include "tesselinput/PointerPress.h"

namespace TesselInput {

template <typename Base>
class JoystickBase : public Base,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;

    float HandleRange() const { return core.HandleRange(); }
    void SetHandleRange(float v) { core.SetHandleRange(v); }
    float DeadZone() const { return core.DeadZone(); }
    void SetDeadZone(float v) { core.SetDeadZone(v); }
    TesselInput::AxisOptions AxisOptions() const { return core.GetAxisOptions(); }
    void SetAxisOptions(TesselInput::AxisOptions v) { core.SetAxisOptions(v); }
    bool SnapX() const { return core.SnapX(); }
    void SetSnapX(bool v) { core.SetSnapX(v); }
    bool SnapY() const { return core.SnapY(); }
    void SetSnapY(bool v) { core.SetSnapY(v); }
    float Horizontal() const { return core.Horizontal(); }
    float Vertical() const { return core.Vertical(); }
    engine::Vec2 Direction() const { return core.Direction(); }
    void FormatInput() { core.FormatInput(); }
    float SnapFloat(float value, TesselInput::AxisOptions snapAxis) const { return core.SnapFloat(value, snapAxis); }
    void SetBackground(engine::RectTransform* r) { core.SetBackground(r); }
    void SetHandle(engine::RectTransform* r) { core.SetHandle(r); }
    engine::Vec2 Input() const { return core.input; }
    bool Processing() const { return press.Pressed(); }
    // The pointer holding the stick, or PointerPress::NoPointer.
    int PtrId() const { return press.PointerId(); }

    void OnPointerDown(engine::PointerEventData& e) override {
        if (!core.Start(this->Owner(), this)) return;
        if (!press.TryPress(e.pointerId)) return; // held by another pointer
        DragTo(e.position);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (!core.Start(this->Owner(), this)) return;
        if (press.Follows(e.pointerId)) DragTo(e.position);
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        if (press.Pressed() && !press.Follows(e.pointerId)) return; // another pointer's lift
        Release();
        core.CentreHandle();
    }
    // The step of every drag that turns the raw stick value into the final one; radius and camera
    // are for derived joysticks, the base rule needs neither.
    virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 /*radius*/, const engine::CanvasCamera* /*cam*/) {
        core.BaseHandleInput(magnitude, normalised);
    }

protected:
    // Where the stick value goes: posted under the joystick's key, or handed to its children.
    virtual void SendValue(InputState state, engine::Vec2 value) = 0;

    // Back to idle; for InputJoystick this is also the InputBase contract's Release.
    void Release() {
        bool unposted = false;
        if (!press.End(unposted)) return;
        if (unposted) SendValue(InputState::Input, core.input); // a press cut short still counts
        core.input = {};
        SendValue(InputState::Release, engine::Vec2{});
    }

    void OnFirstRun() override { core.Start(this->Owner(), this); }
    void LateUpdate() override {
        if (!press.Pressed()) return;
        SendValue(InputState::Input, core.input);
        press.Posted();
    }
    engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const {
        return core.ScreenPointToAnchoredPosition(screenPosition);
    }

private:
    void DragTo(engine::Vec2 position) {
        core.Drag(position, [this](float m, engine::Vec2 n, engine::Vec2 r, const engine::CanvasCamera* c) { HandleInput(m, n, r, c); });
    }

    JoystickCore core;
    PointerPress press;
};

} // namespace TesselInput
