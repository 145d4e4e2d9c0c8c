#pragma once
// The geometry shared by the three joysticks: background and handle rectangles, the dead zone
// and normalisation of the stick value, axis restriction and eight-way snapping. Each joystick
// owns one and forwards its pointer events to it; only how the value leaves differs.
//
// A drag at screen point p: input = (p - centre of the background on screen) / (background
// radius x canvas scale factor), the excluded axis cleared; lengths up to deadZone give (0, 0),
// lengths above 1 are cut to 1; the handle moves to input x radius x handleRange.

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/RectTransform.h"
#include "tesselinput/AxisOptions.h"

#include <functional>
#include <optional>

namespace TesselInput {

class JoystickCore {
public:
    // The overridable step of a drag: (magnitude, normalised, radius, camera or null).
    using HandleInputStep = std::function<void(float, engine::Vec2, engine::Vec2, const engine::CanvasCamera*)>;

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float v);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float v);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions v) { axisOptions = v; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool v) { snapX = v; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool v) { snapY = v; }
    float Horizontal() const;
    float Vertical() const;
    engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;

    engine::RectTransform* Background() const { return background.Get(); }
    void SetBackground(engine::RectTransform* r) { background = r; }
    engine::RectTransform* Handle() const { return handle.Get(); }
    void SetHandle(engine::RectTransform* r) { handle = r; }
    engine::Canvas* GetCanvas() const { return canvas.Get(); }

    engine::Vec2 input;

    // When the joystick first becomes active; false (after logging once) without a canvas.
    bool Start(engine::SceneObject& owner, const engine::LogContext* context);
    bool Usable() const { return started && canvas; }
    // The drag steps, with the joystick's HandleInput.
    void Drag(engine::Vec2 screenPosition, const HandleInputStep& handleInput);
    // The base rule of HandleInput.
    void BaseHandleInput(float magnitude, engine::Vec2 normalised);
    void CentreHandle();
    engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const;

private:
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    std::optional<engine::CanvasCamera> cam;
    bool started = false;
};

} // namespace TesselInput
