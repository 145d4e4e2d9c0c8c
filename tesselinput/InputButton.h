#pragma once
// An on-screen button that posts a boolean under its key (default "Button"): (Input, true) once
// per press and (Release, false) once per release, never while held (readers use IsPressed for
// "held"). It takes pointer down and up from the UI event system; the press is posted in its
// first per-frame update after the pointer down (it updates early, before ordinary components),
// and only the pointer that pressed it can release it.
//
// OnPointerClick and OnSubmit are plain operations for other code: the button does not take
// click events itself.

#include "engine/ui/PointerHandlers.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <string>

namespace TesselInput {

class InputButton : public InputBase,
                    public IDisplayable,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr int UpdateOrder = -1000000;
    static constexpr int InvalidPtrId = -114514;

    std::string InputKey() const override { return key; }
    void SetInputKey(std::string value) override { key = std::move(value); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool value) { autoHide = value; }
    // The pointer holding the button, or InvalidPtrId.
    int PtrId() const { return ptrId; }
    bool Value() const { return value; }

    bool DisplayWhenRequest() const override { return autoHide; }
    bool Display() const override;
    void SetDisplay(bool value) override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e);
    void OnSubmit();
    void Release() override;

protected:
    void Update() override;

private:
    void UpdateValue(bool v);
    void ConsumeValue(InputState state);

    std::string key = "Button";
    bool interactable = true;
    bool autoHide = false;
    int ptrId = InvalidPtrId;
    bool updateValue = false;
    bool value = false;
};

} // namespace TesselInput
