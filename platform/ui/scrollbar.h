// Scrollbar: the bar of a scroll view. value 0..1 is the scroll position
// (0 = left end, 1 = right end for a horizontal bar); size is the handle's
// share of the bar. A scroll view and its bar keep each other in step.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    float size = 0.2f;  // 0..1
    // Placed along the bar at the value; may be null.
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; listeners (the scroll view among them) run if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(int pointer, Vec2 position) override;
    void OnPointerDrag(Vec2 position, bool inside) override;
    void LateUpdate() override;

private:
    void SetFromPointer(Vec2 position);
    float value_ = 0;
};

}  // namespace engine
