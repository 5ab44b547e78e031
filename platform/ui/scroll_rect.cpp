// ScrollRect: keeps the content, the normalised position and the scroll bars
// in step, whichever of them the player or the game moves.
#include "platform/ui/scroll_rect.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace engine {

// Keeps one normalised position per axis and moves the content to match. The setters, which drag
// and wheel also go through, store the value, place the content, copy the value to the bars and
// then tell listeners. A bar's own change comes in through a listener that skips the copy back.
// Bars are hooked on enable, unhooked on disable and hooked again in LateUpdate when the fields
// point elsewhere.
RectTransform* ScrollRect::View() const {
    if (viewport) return viewport;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (normalized_.x == v) return;
    normalized_.x = v;
    UpdateContentPosition();
    SyncScrollbars();
    onValueChanged.Invoke(normalized_);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (normalized_.y == v) return;
    normalized_.y = v;
    UpdateContentPosition();
    SyncScrollbars();
    onValueChanged.Invoke(normalized_);
}

void ScrollRect::UpdateContentPosition() {
    RectTransform* view = View();
    if (!content || !view) return;
    UIRect v = view->worldRect();
    UIRect c = content->worldRect();
    UIRect local = content->rect();
    Vec3 own = content->gameObject()->transform.localScale();
    // Canvas units per unit of the content's parent space, to turn a move on
    // the canvas into a change of anchoredPosition.
    float sx = local.width != 0 && own.x != 0 ? c.width / (local.width * own.x) : 1;
    float sy = local.height != 0 && own.y != 0 ? c.height / (local.height * own.y) : 1;
    if (horizontal) {
        float range = c.width - v.width;
        // The content's left edge goes position * range left of the view's: 500 wide in a view of
        // 200 at 0.5 puts it 150 to the left. Content that fits is lined up with the left edge.
        float wantX = v.x - (range > 0 ? normalized_.x * range : 0);
        if (sx != 0) content->anchoredPosition.x += (wantX - c.x) / sx;
    }
    if (vertical) {
        float range = c.height - v.height;
        // Measured between bottom edges, so 1 lines up the tops.
        float wantY = v.y - (range > 0 ? normalized_.y * range : 0);
        if (sy != 0) content->anchoredPosition.y += (wantY - c.y) / sy;
    }
}

void ScrollRect::OnDrag(Vec2 delta) {
    RectTransform* view = View();
    if (!content || !view) return;
    UIRect v = view->worldRect(), c = content->worldRect();
    // Content that fits can't be dragged, which also keeps the divisor above zero. With a range of
    // 300, dragging 30 to the right lowers the position by 0.1.
    if (horizontal && c.width > v.width)
        SetHorizontalNormalizedPosition(Mathf::Clamp01(normalized_.x - delta.x / (c.width - v.width)));
    if (vertical && c.height > v.height)
        SetVerticalNormalizedPosition(Mathf::Clamp01(normalized_.y - delta.y / (c.height - v.height)));
}

void ScrollRect::OnScroll(Vec2 wheel) {
    // A horizontal-only view scrolls sideways with the ordinary wheel too.
    Vec2 d = wheel;
    if (horizontal && !vertical && d.x == 0) d.x = -d.y;
    OnDrag({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

void ScrollRect::SyncScrollbars() {
    // Silent, as a notifying bar would write its clamped value back: a position of 1.2 would
    // become 1.
    if (auto* h = hookedH_.get()) h->SetValueWithoutNotify(Mathf::Clamp01(normalized_.x));
    if (auto* v = hookedV_.get()) v->SetValueWithoutNotify(Mathf::Clamp01(normalized_.y));
}

void ScrollRect::HookScrollbars() {
    UnhookScrollbars();
    // The listeners are held by the bars, so they refer to the view weakly in case it goes first.
    Weak<ScrollRect> self(this);
    if (horizontalScrollbar) {
        hookedH_ = horizontalScrollbar;
        hookH_ = horizontalScrollbar->onValueChanged.AddListener([self](float value) {
            if (auto* s = self.get()) {
                s->normalized_.x = value;
                s->UpdateContentPosition();
                s->onValueChanged.Invoke(s->normalized_);
            }
        });
    }
    if (verticalScrollbar) {
        hookedV_ = verticalScrollbar;
        hookV_ = verticalScrollbar->onValueChanged.AddListener([self](float value) {
            if (auto* s = self.get()) {
                s->normalized_.y = value;
                s->UpdateContentPosition();
                s->onValueChanged.Invoke(s->normalized_);
            }
        });
    }
    SyncScrollbars();
}

void ScrollRect::UnhookScrollbars() {
    // An id means something only to the bar that gave it, so removal uses the remembered bar, not
    // the public field, which may have changed.
    if (auto* h = hookedH_.get()) h->onValueChanged.RemoveListener(hookH_);
    if (auto* v = hookedV_.get()) v->onValueChanged.RemoveListener(hookV_);
    hookedH_ = nullptr;
    hookedV_ = nullptr;
}

void ScrollRect::OnEnable() { HookScrollbars(); }

void ScrollRect::OnDisable() {
    UnhookScrollbars();
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    // Bars may be assigned after the view was enabled.
    if (hookedH_.get() != horizontalScrollbar || hookedV_.get() != verticalScrollbar) HookScrollbars();
    // Repeated here so the content follows later changes in its own or the view's size.
    UpdateContentPosition();
}

}  // namespace engine
