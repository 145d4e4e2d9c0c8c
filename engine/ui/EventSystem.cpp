/*
 * Turns touches and mouse buttons into pointer events through Press, Move and Release, and then
 * handles hover and the keyboard. Press records the objects that take the press and the drag in a
 * PointerEventData kept by pointer id; Move and Release work from that record, and do nothing for
 * an id without one. Handlers are found by walking up from the topmost graphic hit to the nearest
 * object with an active component for the event. Every enabled system registers an Input-stage
 * callback, but only the one Current returns acts on it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Shared by all event systems, in the order they were enabled; the last live entry is the current
// one.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

template <typename I>
bool Takes(const SceneObject& o) {
    for (I* i : o.GetComponents<I>()) {
        // The handler interface doesn't tell whether its component is enabled, so the pointer is
        // cast across to Component to ask.
        const auto* c = dynamic_cast<const Component*>(i);
        if (c && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The object at or above `start` whose components take the event, or null.
template <typename I>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent())
        if (Takes<I>(*o)) return o;
    return nullptr;
}

// Calls the handler on each matching component of the target. Being enabled is checked right
// before each call, so a component switched off by an earlier handler is passed over.
template <typename I, typename Fn>
void Execute(const Ref<SceneObject>& target, Fn fn) {
    if (!target) return;
    for (I* i : target->GetComponents<I>()) {
        const auto* c = dynamic_cast<const Component*>(i);
        if (c && c->IsActiveAndEnabled()) fn(*i);
    }
}

} // namespace

EventSystem* EventSystem::Current() {
    auto& list = EnabledSystems();
    // Drops entries that are gone or inactive, so the system enabled before them takes over again.
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r || !r->IsActiveAndEnabled(); });
    return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() {
    EnabledSystems().emplace_back(this);
    Ref<EventSystem> self(this);
    inputHandle = World().Stage(FrameStage::Input).Add([self] {
        if (self && Current() == self.Get()) self->Process();
    });
}

// Pressed pointers are dropped without pointer up, click or end-drag. The hovered object does get
// its exit, so it isn't left in its hovered state.
void EventSystem::OnDisable() {
    World().Stage(FrameStage::Input).Remove(inputHandle);
    std::erase_if(EnabledSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    pointers.clear();
    fingerIds.clear();
    if (hovered) {
        PointerEventData e;
        Execute<IPointerExitHandler>(hovered, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    hovered = nullptr;
    navigator.Clear();
}

Graphic* EventSystem::RaycastTop(Vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = Canvas::DrawOrder(World());
    // Canvases and graphics come in draw order, back to front, so both are walked in reverse and
    // the first hit is the topmost.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->Graphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->RaycastTarget() && (*g)->Raycast(screenPoint)) return *g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    // A pressed pointer answers by where its press began, even if it has since moved on or off the
    // UI. A finger that isn't pressed gives false, while an unpressed mouse is tested at its
    // current position.
    if (const PointerEventData* e = Pointer(pointerId)) return e->rawPointerPress.Get() != nullptr;
    if (pointerId < 0) return RaycastTop(DeviceInput::Current().MousePosition()) != nullptr;
    return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

int EventSystem::FingerPointerId(std::int64_t fingerId, bool create) {
    if (auto it = fingerIds.find(fingerId); it != fingerIds.end()) return it->second;
    if (!create) return PointerEventData::MouseLeftId; // no finger pointer
    // Takes the lowest free id. With fingers on 0 and 1, lifting the first frees 0 for the next
    // finger, while the other keeps 1.
    int id = 0;
    while (std::any_of(fingerIds.begin(), fingerIds.end(), [id](const auto& e) { return e.second == id; })) ++id;
    fingerIds[fingerId] = id;
    return id;
}

void EventSystem::Process() {
    const DeviceInput& in = DeviceInput::Current();
    for (const Touch& t : in.Touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            Press(FingerPointerId(t.fingerId, true), MouseButton::Left, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            const int id = FingerPointerId(t.fingerId, false);
            if (id >= 0) Move(id, t.position, t.delta);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            int id = FingerPointerId(t.fingerId, false);
            if (id < 0) { // touched and lifted within one frame
                id = FingerPointerId(t.fingerId, true);
                // Presses where the touch started, so the Move below covers the whole path: an end
                // at (110, 50) with delta (10, 0) presses at (100, 50).
                Press(id, MouseButton::Left, t.position - t.delta);
            }
            // Moves before releasing, so the last stretch of a drag is delivered. The finger's id
            // is freed after Release has used it.
            Move(id, t.position, t.delta);
            Release(id, t.position);
            fingerIds.erase(t.fingerId);
            break;
        }
        }
    }
    // A mouse outside the window presses nothing, but a button pressed inside and let go
    // outside must still release what it pressed.
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        // Each button is a pointer of its own, with ids counting down from MouseLeftId. Buttons
        // held together are tracked apart and stay clear of the finger ids, which count up from 0.
        const int id = PointerEventData::MouseLeftId - int(b);
        if (in.GetMouseButtonDown(b) && in.MousePresent()) Press(id, b, in.MousePosition());
        if (pointers.count(id)) Move(id, in.MousePosition(), in.MouseDelta());
        if (in.GetMouseButtonUp(b) && pointers.count(id)) Release(id, in.MousePosition());
    }
    // Runs before the navigator, so a key pressed in this frame can act on the control the mouse
    // has just entered.
    Hover(in);
    navigator.Process(in);
}

void EventSystem::Hover(const DeviceInput& in) {
    SceneObject* over = nullptr;
    if (in.MousePresent()) {
        Graphic* hit = RaycastTop(in.MousePosition());
        over = GetEventHandler<IPointerEnterHandler>(hit ? &hit->Owner() : nullptr);
    }
    // Compares handler objects, not graphics: moving from a button's image to its label sends
    // nothing if the button takes both. Without a mouse, `over` is null and the old object gets
    // its exit.
    if (over == hovered.Get()) return;
    PointerEventData e;
    e.position = in.MousePosition();
    Execute<IPointerExitHandler>(hovered, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    hovered = over;
    e.pointerCurrentRaycast = over;
    Execute<IPointerEnterHandler>(hovered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    navigator.PointerEntered(over);
}

void EventSystem::Press(int pointerId, MouseButton button, Vec2 position) {
    // Stored even when nothing is hit. The pointer then counts as pressed with a null
    // rawPointerPress, which IsPointerOverUi reports as not over the UI.
    PointerEventData& e = pointers[pointerId];
    e = PointerEventData{};
    e.pointerId = pointerId;
    e.button = button;
    e.position = e.pressPosition = position;
    e.eligibleForClick = true;
    Graphic* hit = RaycastTop(position);
    SceneObject* over = hit ? &hit->Owner() : nullptr;
    e.pointerCurrentRaycast = over;
    e.rawPointerPress = over;
    SceneObject* pressed = GetEventHandler<IPointerDownHandler>(over);
    // An object that takes clicks but not pointer down still becomes the pressed object, since
    // Release requires one for a click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    e.pointerPress = pressed;
    // Found separately from the press, so a button inside a draggable parent can take the press
    // while the parent takes the drag.
    e.pointerDrag = GetEventHandler<IDragHandler>(over);
    Execute<IPointerDownHandler>(e.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(int pointerId, Vec2 position, Vec2 delta) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    PointerEventData& e = it->second;
    e.position = position;
    e.delta = delta;
    // A zero delta is ignored, otherwise a threshold of 0 would start a drag on a pointer that
    // hasn't moved.
    if (!e.pointerDrag || delta == Vec2{}) return;
    // Compares squares and measures from the press point, not the last move. With a threshold of
    // 5, an offset of (3, 4) gives 25 >= 25 and starts the drag.
    if (!e.dragging && (position - e.pressPosition).SqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
        e.dragging = true;
        Execute<IBeginDragHandler>(e.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag taken by another object ends the press: no click follows.
        if (e.pointerPress && e.pointerPress.Get() != e.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    // The move that starts a drag also sends its first OnDrag.
    if (e.dragging) Execute<IDragHandler>(e.pointerDrag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so handlers find the pointer no longer pressed,
    // and one that disables this system can't pull the data away.
    PointerEventData e = it->second;
    pointers.erase(it);
    e.position = position;
    Graphic* hit = RaycastTop(position);
    SceneObject* over = hit ? &hit->Owner() : nullptr;
    e.pointerCurrentRaycast = over;
    Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    SceneObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to lead to the same object as the press. Sliding from one button
    // to another gives the first its pointer up and neither a click.
    if (e.pointerPress && e.pointerPress.Get() == clickTarget && e.eligibleForClick) {
        e.clickCount = 1;
        Execute<IPointerClickHandler>(e.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

} // namespace engine
