#pragma once
// An on-screen button that posts a boolean under its key (default "Button"): (Input, true) once
// per press and (Release, false) once per release, never while held (readers use IsPressed for
// "held"). It takes pointer down and up from the UI event system and updates early, before
// ordinary components.
//
// Changes of its value go out one per per-frame update, in order: a press is posted at the
// first update after the pointer down, and a release that comes before its press was posted
// (a tap within one frame) waits for the update after that, so every tap is seen once as down
// and once as up. A release of a press already posted goes out at once. Several pointers may
// hold the button: it stays pressed while any pointer that pressed it is down.
//
// OnPointerClick and OnSubmit are plain operations for other code (the button does not take
// click events itself): each is a press and, at the update after it, a release. Losing
// interactability while pressed posts the release; changes while not interactable are dropped.

#include "engine/ui/PointerHandlers.h"
#include "tesselinput/IDisplayable.h"
#include "tesselinput/InputBase.h"

#include <deque>
#include <string>
#include <vector>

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
    // Clearing it while pressed ends the press and posts its release.
    void SetInteractable(bool value);
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool value) { autoHide = value; }
    // The pointer whose press holds the button (the first still down), or InvalidPtrId.
    int PtrId() const { return pointers.empty() ? InvalidPtrId : pointers.front(); }
    // Whether this pointer pressed the button and is still down.
    bool HeldBy(int pointerId) const;
    // The button's value: pressed or not, as last changed (its posts may still be waiting).
    bool Value() const { return value; }

    bool DisplayWhenRequest() const override { return autoHide; }
    bool Display() const override;
    void SetDisplay(bool value) override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e);
    void OnSubmit();
    // Back to idle: every waiting change is posted now, ending with the release.
    void Release() override;

protected:
    void Update() override;

private:
    void UpdateValue(bool v);
    // Posts the oldest waiting change (a press as Input, a release as Release).
    void ConsumeValue();
    void Click();

    std::string key = "Button";
    bool interactable = true;
    bool autoHide = false;
    std::vector<int> pointers; // the pointers holding it, in the order they pressed
    std::deque<bool> changes;  // changes of value not posted yet, oldest first
    bool value = false;
    bool posted = false;       // the value the registry was last given
};

} // namespace TesselInput
