#pragma once
// A screen area that posts the pointer's latest movement (the event's delta in pixels) times
// sensitivity as a Vec2 under its key (default "Rotate"), once per late update while a pointer
// holds it: (0, 0) in a frame without movement, a release of (0, 0) when let go. The latest drag
// event of a frame replaces the earlier ones; movements are not summed. InputPad.h holds what it
// shares with InputPositionPad (the key, invisibility, the pressed cycle).

#include "tesselinput/InputPad.h"

namespace TesselInput {

class InputTouchPad : public InputPad {
public:
    static constexpr int UpdateOrder = -1000000;

    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float v) { sensitivity = v; }

protected:
    engine::Vec2 PointerValue(const engine::PointerEventData& e) const override { return e.delta * sensitivity; }
    bool ClearsAfterPost() const override { return true; }

private:
    float sensitivity = 0.1f;
};

} // namespace TesselInput
