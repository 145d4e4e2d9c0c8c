#pragma once
// A screen area that posts the pointer's screen position in pixels as a Vec2 under its key
// (default "Rotate"; the game's board pad uses "Mouse"), every late update while a pointer holds
// it, so a still finger keeps posting its position; a release of (0, 0) when let go.
//
// With invisible set (the default) its image is made fully transparent when it first runs.

#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class InputPositionPad : public InputBase,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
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
    bool invisible = true;
    engine::Vec2 input;
    bool processing = false;
};

} // namespace TesselInput
