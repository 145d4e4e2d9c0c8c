#pragma once
// A virtual joystick that posts its stick value as one Vec2 under its key (default "Move"),
// every late update while a pointer holds it, and a release of (0, 0) when let go. The posted
// value is never snapped; snapping affects only Horizontal, Vertical and Direction.
//
// Set-up: the control's own rectangle takes the pointer (give it a raycast-target graphic); the
// background (whose half size is the radius) and the handle are rectangles given with
// SetBackground and SetHandle. See JoystickCore.h for the geometry.

#include "engine/ui/PointerHandlers.h"
#include "tesselinput/InputBase.h"
#include "tesselinput/JoystickCore.h"

#include <string>

namespace TesselInput {

class InputJoystick : public InputBase,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }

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
    bool Processing() const { return core.processing; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius, const engine::CanvasCamera* cam);
    void Release() override;

protected:
    void OnFirstRun() override { core.Start(Owner(), this); }
    void LateUpdate() override;
    engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const {
        return core.ScreenPointToAnchoredPosition(screenPosition);
    }

private:
    std::string key = "Move";
    JoystickCore core;
};

} // namespace TesselInput
