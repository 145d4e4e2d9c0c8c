#pragma once
// A screen area that posts the pointer's latest movement (the event's delta in pixels) times
// sensitivity as a Vec2 under its key (default "Rotate"), once per late update while a pointer
// holds it: (0, 0) in a frame without movement, a release of (0, 0) when let go. The latest drag
// event of a frame replaces the earlier ones; movements are not summed.
//
// With invisible set (the default) its image is made fully transparent when it first runs, so
// the area still takes the pointer but shows nothing.

#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class InputTouchPad : public InputBase,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float v) { sensitivity = v; }
    bool Invisible() const { return invisible; }
    void SetInvisible(bool v) { invisible = v; }
    bool Processing() const { return processing; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Release() override;

protected:
    void OnFirstRun() override;
    void LateUpdate() override;

private:
    std::string key = "Rotate";
    float sensitivity = 0.1f;
    bool invisible = true;
    engine::Vec2 input;
    bool processing = false;
};

} // namespace TesselInput
