// Slider: value from the pointer's position along the widget, and the fill
// and handle that show it.
#include "platform/ui/slider.h"

#include "platform/ui/rect_transform.h"

#include <cmath>

namespace engine {

// Maps the pointer's place across the widget to a value between the two limits, which may be given
// in either order. Pointer input ends in SetValue, which clamps, stores and notifies; LateUpdate
// turns the stored value back into anchors for fill and handle.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    // Compared after clamping and rounding, so a drag within the same whole number stays silent.
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetFromPointer(Vec2 position) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIRect r = rt->worldRect();
    if (r.width <= 0) return;
    // On a width of 200 with limits 0 and 10, a pointer 50 in gives 0.25, then 2.5, stored as 3
    // for whole numbers.
    SetNormalizedValue(Mathf::Clamp01((position.x - r.x) / r.width));
}

void Slider::OnPointerDown(int pointer, Vec2 position) {
    Selectable::OnPointerDown(pointer, position);
    SetFromPointer(position);
}

void Slider::OnPointerDrag(Vec2 position, bool inside) {
    Selectable::OnPointerDrag(position, inside);
    if (isPressed()) SetFromPointer(position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Taken from the stored value, not the pointer, so whole numbers move the handle in steps.
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace engine
