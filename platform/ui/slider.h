// Slider: a value between minValue and maxValue set by dragging along the
// widget (left to right). The fill rectangle's right edge and the handle
// follow the value.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Stretched from the left up to the value (its anchorMax.x is set); may be null.
    RectTransform* fillRect = nullptr;
    // Placed at the value (its anchors are set to the value); may be null.
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (and rounded for whole numbers); listeners run if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(int pointer, Vec2 position) override;
    void OnPointerDrag(Vec2 position, bool inside) override;
    void LateUpdate() override;

private:
    void SetFromPointer(Vec2 position);
    float Clamp(float v) const;
    float value_ = 0;
};

}  // namespace engine
