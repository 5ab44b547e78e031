// ScrollRect: a scroll view. Its own rectangle (or `viewport`) is the window
// onto `content`, which is moved by dragging, by the mouse wheel over it, by
// its scroll bar, or by setting the normalised position. A press that starts
// on a button inside the view and then drags further than dragThreshold
// becomes a scroll and the button gets no click.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui_event.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // the scroll view's own rectangle if null
    bool horizontal = true;
    bool vertical = false;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    float dragThreshold = 10;      // canvas units
    float scrollSensitivity = 40;  // canvas units per wheel notch
    UIEvent<Vec2> onValueChanged;  // the normalised position after a change

    // 0 shows the content's left (bottom) end, 1 its right (top) end. Values
    // outside 0..1 are kept and move the content past its end, the way an
    // elastic view overshoots; the scroll bar shows them clamped.
    float horizontalNormalizedPosition() const { return normalized_.x; }
    float verticalNormalizedPosition() const { return normalized_.y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vec2 normalizedPosition() const { return normalized_; }

    // From the UI system: a drag of the pressing touch by `delta` canvas units,
    // and wheel notches while the pointer is over the view.
    void OnDrag(Vec2 delta);
    void OnScroll(Vec2 wheel);
    bool isDragging() const { return dragging_; }
    void SetDragging(bool d) { dragging_ = d; }

    // Places the content for the current normalised position.
    void UpdateContentPosition();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HookScrollbars();
    void UnhookScrollbars();
    void SyncScrollbars();
    RectTransform* View() const;
    Vec2 normalized_{0, 1};
    bool dragging_ = false;
    Weak<Scrollbar> hookedH_, hookedV_;
    int hookH_ = 0, hookV_ = 0;
};

}  // namespace engine
