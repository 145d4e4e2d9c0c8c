#pragma once
// A screen area that posts the pointer's screen position in pixels as a Vec2 under its key
// (default "Rotate"; the game's board pad uses "Mouse"), every late update while a pointer holds
// it, so a still finger keeps posting its position; a release of (0, 0) when let go. InputPad.h
// holds what it shares with InputTouchPad (the key, invisibility, the pressed cycle).

#include "tesselinput/InputPad.h"

namespace TesselInput {

class InputPositionPad : public InputPad {
protected:
    engine::Vec2 PointerValue(const engine::PointerEventData& e) const override { return e.position; }
    bool ClearsAfterPost() const override { return false; }
};

} // namespace TesselInput
