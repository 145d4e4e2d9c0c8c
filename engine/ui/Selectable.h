#pragma once
// The base of the controls a pointer presses and the keyboard reaches (button, slider, drop-down).
//
// A selectable is interactable or not, and shows its state as a tint of its target graphic (the
// graphic on its own object unless another is given): normal; highlighted while the mouse is over
// it or it has the keyboard focus; pressed while a pointer holds it; disabled while it is not
// interactable. The keyboard focus is given by the event system's FocusNavigator, which also
// calls Submit (Enter, Space) and Adjust (Left, Right) on the focused control.

#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* value);
    void SetColors(Rgba normal, Rgba pressed, Rgba disabled);
    void SetHighlightedColor(Rgba value);

    // A pointer holds it.
    bool IsPressed() const { return pressed; }
    // The mouse is over it.
    bool IsHovered() const { return hovered; }
    // It has the keyboard focus.
    bool IsFocused() const { return focused; }
    // Whether the keyboard may focus it now: active, enabled and interactable.
    bool CanFocus() const { return interactable && IsActiveAndEnabled(); }
    // Set by the focus navigator.
    void SetFocused(bool value);

    // Enter or Space while it has the focus.
    virtual void Submit() {}
    // Left (step -1) or Right (+1) while it has the focus; false when it has no use for them
    // (the navigator then moves the focus instead).
    virtual bool Adjust(int step) {
        (void)step;
        return false;
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;
    void UpdateLook();

private:
    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
    Ref<Graphic> target;
    Rgba normalColor = Rgba::White();
    Rgba highlightedColor{1.3f, 1.3f, 1.3f, 1.0f}; // lighter: the tint multiplies the colour
    Rgba pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
