#pragma once
// A clickable button: raises OnClick for a primary-button click (a press and release over the
// button) and for Enter or Space while it has the keyboard focus. Its look (normal, highlighted,
// pressed, disabled) is the Selectable's.

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it, as a pointer would, when it is interactable.
    void Submit() override;
};

} // namespace engine
