#pragma once
// A horizontal slider: a value in [min, max] (optionally whole numbers) set by pressing or
// dragging along its rectangle, shown by a fill rectangle and a handle rectangle whose anchors
// follow the value. OnValueChanged is raised with the new value whenever it changes. With the
// keyboard focus, Left and Right step the value (by one for whole numbers, else a tenth of the
// range).

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    Event<float> OnValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    // Clamped to the range (and rounded to a whole number when asked); raises OnValueChanged
    // when the stored value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    bool Adjust(int step) override;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateFromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

} // namespace engine
