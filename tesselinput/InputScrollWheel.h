#pragma once
// A scroll wheel: a drag on it posts the pointer's movement times sensitivity under its key
// (default "ScrollWheel"): a float for the Vertical (default) or Horizontal axis, a Vec2 for Both;
// and it turns its graphic by the negated raw movement, compressed by Shrink and wrapped into
// [0, 1], through the "_ScrollValue" parameter of the "Hidden/InputScrollView" shader. It has no
// pressed state: it posts at every drag event, and a release on every disable or destruction.
//
// Without a target graphic given, the graphic on its own object is used with a new material
// made from "Hidden/InputScrollView"; a target given in the scene keeps its own material.

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/AxisOptions.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class InputScrollWheel : public InputBase,
                         public IDisplayable,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;
    static constexpr const char* ShaderName = "Hidden/InputScrollView";
    // The shader parameter the wheel turns.
    static constexpr const char* ScrollValue = "_ScrollValue";

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    AxisOptions Axis() const { return axis; }
    void SetAxis(AxisOptions v) { axis = v; }
    engine::Vec2 Sensitivity() const { return sensitivity; }
    void SetSensitivity(engine::Vec2 v) { sensitivity = v; }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool v) { autoHide = v; }
    // A graphic of the scene to turn, with its own material.
    void SetTarget(engine::Graphic* graphic) { target = graphic; }

    bool DisplayWhenRequest() const override { return autoHide; }
    bool Display() const override;
    void SetDisplay(bool v) override;

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void Release() override;
    // The wheel's posting step: the value by axis, then the graphic's turn.
    void PostValue(InputState state, engine::Vec2 d);
    using InputBase::PostValue;

    // sign(x) x 0.4 x (1 - e^(-|x| / 50)): under 0.4 of a turn per event whatever the speed.
    static float Shrink(float x);
    static engine::Vec2 Shrink(engine::Vec2 v) { return {Shrink(v.x), Shrink(v.y)}; }

    // The graphic's offset, each component in [0, 1] (for tests and tools).
    engine::Vec2 GraphicValue() const { return currentValue; }
    // Stores each component wrapped into [0, 1]: v - floor(v), clamped.
    void SetGraphicValue(engine::Vec2 v);
    engine::Graphic* Target();

protected:
    void OnEnable() override { SetGraphicValue({}); }

private:
    void SetupMaterial();
    void UpdateImage(engine::Vec2 v);

    std::string key = "ScrollWheel";
    AxisOptions axis = AxisOptions::Vertical;
    engine::Vec2 sensitivity{0.2f, 0.2f};
    bool autoHide = false;
    engine::Ref<engine::Graphic> target;
    engine::Vec2 currentValue;
};

} // namespace TesselInput
