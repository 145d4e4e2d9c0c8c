#pragma once
// The base of the two pads (InputTouchPad, InputPositionPad): a screen area under a key (default
// "Rotate") that is pressed from pointer down to pointer up, takes a value from every pointer-down
// and drag event (each pad says which in PointerValue) and posts it as a Vec2 every late update
// while pressed; Release posts (0, 0) once, only if pressed. The pointer that pressed the pad
// owns it until it lifts; a press that ends before it was posted (a tap within one frame) is
// posted just before its release (PointerPress.h).
//
// With invisible set (the default) its image is made fully transparent when it first runs, so
// the area still takes the pointer but shows nothing.

#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "tesselinput/InputBase.h"
#include "tesselinput/PointerPress.h"

#include <string>

namespace TesselInput {

class InputPad : public InputBase,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    std::string InputKey() const override { return key; }
    void SetInputKey(std::string v) override { key = std::move(v); }
    bool Invisible() const { return invisible; }
    void SetInvisible(bool v) { invisible = v; }
    bool Processing() const { return press.Pressed(); }
    // The pointer holding the pad, or PointerPress::NoPointer.
    int PtrId() const { return press.PointerId(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Release() override;

protected:
    // The value a pointer event gives the pad.
    virtual engine::Vec2 PointerValue(const engine::PointerEventData& e) const = 0;
    // Whether the value goes back to (0, 0) after each post (a movement, not a position).
    virtual bool ClearsAfterPost() const = 0;

    void OnFirstRun() override;
    void LateUpdate() override;

private:
    std::string key = "Rotate";
    bool invisible = true;
    engine::Vec2 input;
    PointerPress press;
};

} // namespace TesselInput
