#pragma once
// A virtual joystick that posts through two child AxisInput components (default keys "Vertical"
// and "Horizontal"), each the stick value projected on its axis times threshold (default 1), a
// signed float. It is a plain UI component, not an input component: while held, every late
// update hands the stick value to the children; when let go it hands them (0, 0), and the
// children post their own releases when they are disabled or destroyed. The children are made
// once, on creation, named after their keys.


#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/AxisInput.h"
#include "tesselinput/JoystickCore.h"

#include <array>
#include <string>

namespace TesselInput {

class InputJoystickTwoAxis : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IDragHandler,
                                public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;

    // Keys and threshold as set before creation (the children take them when they are made).
    std::string verticalKey = "Vertical";
    std::string horizontalKey = "Horizontal";
    float threshold = 1.0f;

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

    // The children in the order vertical, horizontal.
    const std::array<engine::Ref<AxisInput>, 2>& Inputs() const { return inputs; }
    AxisInput* AddAxis(const std::string& key, engine::Vec2 direct);
    static AxisInput* UpdateAxis(AxisInput* input, const std::string& key, float threshold);
    // Re-applies the current keys and threshold to the children.
    void OnValidate();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius, const engine::CanvasCamera* cam);

protected:
    void OnCreate() override;
    void OnFirstRun() override { core.Start(Owner(), this); }
    void LateUpdate() override;
    void OnDisable() override { Release(); }

private:
    void Release();

    std::array<engine::Ref<AxisInput>, 2> inputs;
    bool made = false;
    JoystickCore core;
};

} // namespace TesselInput
