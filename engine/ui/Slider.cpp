/*
 * Funnels value changes from the pointer, the keyboard and the setters through Set, which clamps,
 * stores, moves the visuals and then notifies. A pointer position becomes a fraction of the
 * rectangle's width and then a value. The visuals take their fraction back from the stored value,
 * so with whole numbers they snap.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and a range may run backwards, such as 10 to 0.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A backwards one works: 7.5 in 10 to 0 gives -2.5 / -10
    // = 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* rect) { fillRect = rect; UpdateVisuals(); }
void Slider::SetHandleRect(RectTransform* rect) { handleRect = rect; UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) fillRect->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    if (handleRect) handleRect->SetAnchors({t, 0.0f}, {t, 1.0f});
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    if (!Interactable() || !e.IsPrimary()) return;
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    Vec2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(e.position, local)) return;
    const UiRect r = rect->Rect();
    if (r.width <= 0.0f) return;
    // Local x is measured from the pivot, so the left edge is subtracted: with width 200 and a
    // centred pivot, 50 gives (50 + 100) / 200 = 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

bool Slider::Adjust(int step) {
    if (!Interactable()) return true;
    // A tenth could round straight back with whole numbers: in 0 to 4, a step of 0.4 from 0 stays
    // at 0.
    const float by = wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
    SetValue(value + by * float(step));
    return true;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    UpdateFromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) { UpdateFromPointer(e); }

} // namespace engine
