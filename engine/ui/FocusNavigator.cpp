/*
 * Keeps the keyboard focus on one control of the top navigation scope and passes key presses to
 * it. Process first calls Follow, which adopts the current top scope and makes sure the focus is
 * on one of its controls, then handles the keys. Changes of focus go through Focus, so the old
 * control is told before the new one. The scope and focused control are held as references that
 * are tested before use.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/NavigationScope.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

bool Contains(const std::vector<Selectable*>& list, const Selectable* s) {
    return s && std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

// Forgetting the scope makes the next Follow treat the top scope as new and choose a focus again.
void FocusNavigator::Clear() {
    Focus(nullptr);
    scope = nullptr;
}

void FocusNavigator::Focus(Selectable* s) {
    if (focused.Get() == s) return;
    if (Selectable* old = focused.Get()) old->SetFocused(false);
    focused = s;
    if (s) s->SetFocused(true);
}

void FocusNavigator::Follow(NavigationScope* top) {
    if (top != scope.Get()) {
        // Saved before the focus is cleared, so a scope covered by another gets its focus back
        // when it is on top again.
        if (NavigationScope* old = scope.Get()) old->lastFocus = focused.Get();
        Focus(nullptr);
        scope = top;
    }
    if (!top) return;
    const std::vector<Selectable*> list = top->Selectables();
    // A focus still in the list stays. Otherwise the order is lastFocus, firstFocus, then the
    // first control; the first two are checked against the list because they may no longer be in
    // it.
    if (Contains(list, focused.Get())) return;
    Selectable* next = nullptr;
    if (Contains(list, top->lastFocus.Get()))
        next = top->lastFocus.Get();
    else if (Contains(list, top->firstFocus.Get()))
        next = top->firstFocus.Get();
    else if (!list.empty())
        next = list.front();
    Focus(next);
}

void FocusNavigator::Step(int direction) {
    NavigationScope* top = scope.Get();
    if (!top) return;
    const std::vector<Selectable*> list = top->Selectables();
    if (list.empty()) return;
    const auto at = std::find(list.begin(), list.end(), focused.Get());
    const int n = int(list.size());
    // Without a focus, forward starts from -1 and lands on 0, while backward starts from 0 and
    // wraps to the last. With four controls, (0 - 1) % 4 is -1, and adding 4 gives 3.
    const int index = at == list.end() ? (direction > 0 ? -1 : 0) : int(at - list.begin());
    Focus(list[std::size_t(((index + direction) % n + n) % n)]);
}

// Climbs to the nearest Selectable, no further than the scope's own object, and focuses it if the
// scope lists it. Leaving a control, which passes null, keeps the focus where it was.
void FocusNavigator::PointerEntered(SceneObject* object) {
    NavigationScope* top = scope.Get();
    if (!top || !object) return;
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (auto* s = o->GetComponent<Selectable>()) {
            if (Contains(top->Selectables(), s)) Focus(s);
            return;
        }
        if (o == &top->Owner()) return;
    }
}

void FocusNavigator::Process(const DeviceInput& in) {
    Follow(NavigationScope::Top());
    NavigationScope* top = scope.Get();
    if (!top) return;
    if (in.GetKeyDown(KeyCode::Escape)) {
        if (top->onCancel) top->onCancel();
        // Stops here because the callback may have closed the scope `top` points to.
        return;
    }
    Selectable* s = focused.Get();
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space)) {
        if (s) s->Submit();
        return;
    }
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    if (in.GetKeyDown(KeyCode::Tab)) Step(shift ? -1 : 1);
    if (in.GetKeyDown(KeyCode::DownArrow)) Step(1);
    if (in.GetKeyDown(KeyCode::UpArrow)) Step(-1);
    // The focused control gets Left and Right first, and the focus steps on only if there is none
    // or Adjust returns false.
    for (const auto& [key, step] : {std::pair{KeyCode::LeftArrow, -1}, std::pair{KeyCode::RightArrow, 1}})
        if (in.GetKeyDown(key) && !(focused && focused->Adjust(step))) Step(step);
}

} // namespace engine
