#pragma once
// A clickable button: takes pointer down, up and click on its object, shows a pressed look on
// its target graphic (the graphic on its own object unless another is given) and raises OnClick
// for a primary-button click, that is a press and release over the button.
//
// The look is a tint of the target graphic: normal, pressed while a pointer holds the button,
// disabled while it is not interactable.

#include "engine/core/Event.h"
#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> OnClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* value);
    void SetColors(Rgba normal, Rgba pressed, Rgba disabled);
    // A pointer holds the button.
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;
    void UpdateLook();

private:
    bool interactable = true;
    bool pressed = false;
    Ref<Graphic> target;
    Rgba normalColor = Rgba::White();
    Rgba pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
