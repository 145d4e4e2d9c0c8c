#pragma once
// The pointer events a UI component can take: implement the interface and the event system calls
// it on the components of the object that was hit, or of its nearest parent that takes the event.
// Kept in one header because each is a single call and they are always read together.
//
// Routing: pointer down goes to the nearest down handler above the hit (or, lacking one, the
// nearest click handler), and that object receives the pointer up, wherever the pointer is then;
// a click follows the up only when the pointer is released over that same object. The nearest
// drag handler above the hit gets begin-drag, drag (with the movement) and end-drag. The nearest
// enter handler above what the mouse is over gets pointer enter, and pointer exit when the mouse
// leaves it (the mouse only: a finger has no hover).

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

} // namespace engine
