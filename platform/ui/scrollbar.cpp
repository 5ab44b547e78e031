// Scrollbar: value from the pointer along the bar, and the handle that shows it.
#include "platform/ui/scrollbar.h"

#include "platform/ui/rect_transform.h"

namespace engine {

// Turns a press or drag along the bar into a value of 0..1 and places the handle from it. Pointer
// input goes through SetValue, so listeners hear of it, while LateUpdate reads the stored value
// and so also shows silent changes.
void Scrollbar::SetValue(float v) {
    float c = Mathf::Clamp01(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) { value_ = Mathf::Clamp01(v); }

void Scrollbar::SetFromPointer(Vec2 position) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIRect r = rt->worldRect();
    bool h = direction == Direction::LeftToRight;
    float length = h ? r.width : r.height;
    float handle = length * Mathf::Clamp01(size);
    float travel = length - handle;
    if (travel <= 0) return;
    float along = h ? position.x - r.x : position.y - r.y;
    // Half a handle is taken off so its centre lands under the pointer: on a bar of 200 with size
    // 0.2, the pointer at 100 gives (100 - 20) / 160 = 0.5.
    SetValue((along - handle * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(int pointer, Vec2 position) {
    Selectable::OnPointerDown(pointer, position);
    SetFromPointer(position);
}

void Scrollbar::OnPointerDrag(Vec2 position, bool inside) {
    Selectable::OnPointerDrag(position, inside);
    if (isPressed()) SetFromPointer(position);
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    if (!handleRect) return;
    float s = Mathf::Clamp01(size);
    // Value 0.5 with size 0.2 spans 0.4 to 0.6; at 1 the handle ends at the bar's end.
    float start = value_ * (1 - s);
    if (direction == Direction::LeftToRight) {
        handleRect->anchorMin = {start, 0};
        handleRect->anchorMax = {start + s, 1};
    } else {
        handleRect->anchorMin = {0, start};
        handleRect->anchorMax = {1, start + s};
    }
}

}  // namespace engine
