// The UI system's frame step: sizing the canvases for the screen, finding the
// widget under a touch, and carrying each press from down to up.
#include "platform/ui/ui_system.h"

#include "platform/input/input_system.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

#include <algorithm>

namespace engine {
namespace {

// Each frame BeginFrame takes its own copy of the sorted root canvases, sizes them, and then feeds
// the touches and the wheel through Raycast, so every hit test uses this frame's screen size. A
// press lives in presses_ under its finger id, from BeginPress through MovePress to EndPress. It
// holds weak references, because its widget, scroll view or canvas may be destroyed while the
// finger is down. A canvas below another canvas is not a root; HitTree reaches its widgets through
// the outer canvas's tree.
bool HasCanvasAbove(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

// The last raycast target under the point in drawing order (later = on top).
void HitTree(GameObject& o, Vec2 p, Graphic*& hit) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->destroyRequested()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->worldRect().Contains(p)) continue;
        // Such a graphic lets the touch through, but the walk still enters its children, and each
        // graphic there asks for its own group state.
        if (!GroupStateOf(o).blocksRaycasts) continue;
        hit = g;
    }
    // Children come after the object's own graphics, so a child's hit replaces its parent's.
    for (auto& child : o.children()) HitTree(*child, p, hit);
}

// The search starts at the object itself and passes over a disabled component to look further up.
template <class T>
T* NearestActiveAbove(GameObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

}  // namespace

UISystem::UISystem() = default;

// If the canvas died during the press, the point stays in screen pixels.
Vec2 UISystem::ToCanvas(const Press& press, Vec2 screen) {
    Canvas* c = press.canvas.get();
    return c ? c->ScreenToCanvas(screen) : screen;
}

Vec2 UISystem::screenSize() const {
    if (hasOverride_) return screenOverride_;
    if (Engine::HasCurrent())
        if (auto* input = Engine::Current().GetSystem<InputSystem>()) return input->screenSize();
    return {1280, 720};
}

std::vector<Canvas*> UISystem::RootCanvases() const { return SortedRootCanvases(); }

const std::vector<Canvas*>& UISystem::SortedRootCanvases() const {
    if (!Engine::HasCurrent()) {
        sortedCanvases_.clear();
        return sortedCanvases_;
    }
    // A change in either counter forces a new search. Both stored values start with all bits set,
    // so the first call searches too.
    if (rootCanvasesTree_ != Engine::TreeVersion() || rootCanvasesLife_ != Canvas::LifeVersion()) {
        rootCanvases_.clear();
        for (Canvas* c : FindObjectsOfType<Canvas>())
            if (c->isActiveAndEnabled() && !HasCanvasAbove(*c->gameObject())) rootCanvases_.push_back(c);
        rootCanvasesTree_ = Engine::TreeVersion();
        rootCanvasesLife_ = Canvas::LifeVersion();
    }
    // Sorted on every call: a sorting order may be set after the canvas is
    // enabled. A stable insertion sort into a kept list: a handful of
    // canvases, and nothing allocated.
    sortedCanvases_.assign(rootCanvases_.begin(), rootCanvases_.end());
    for (size_t i = 1; i < sortedCanvases_.size(); ++i) {
        Canvas* c = sortedCanvases_[i];
        size_t j = i;
        // The strict comparison keeps equal orders in scene order: 2, 0, 2, 1 becomes 0, 1, 2, 2
        // with the two 2s unswapped.
        for (; j > 0 && c->sortingOrder < sortedCanvases_[j - 1]->sortingOrder; --j)
            sortedCanvases_[j] = sortedCanvases_[j - 1];
        sortedCanvases_[j] = c;
    }
    return sortedCanvases_;
}

void UISystem::BeginFrame() {
    EnsureFont();
    // A copy the listeners below cannot disturb (a click may build a screen).
    frameCanvases_.assign(SortedRootCanvases().begin(), SortedRootCanvases().end());
    auto& canvases = frameCanvases_;
    LayoutCanvases(canvases);
    RouteTouches(canvases);
    RouteWheel(canvases);
}

void UISystem::LayoutCanvases(std::vector<Canvas*>& canvases) {
    Vec2 screen = screenSize();
    for (Canvas* c : canvases) c->SetScreenSize(screen);
}

Graphic* UISystem::Raycast(Vec2 screen, const std::vector<Canvas*>& canvases, Canvas** hitCanvas) const {
    // The topmost canvas with a hit ends the search, even if that graphic has no selectable, so a
    // plain panel covers the canvases below. With no hit, hitCanvas is left untouched.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* hit = nullptr;
        HitTree(*(*it)->gameObject(), (*it)->ScreenToCanvas(screen), hit);
        if (hit) {
            if (hitCanvas) *hitCanvas = *it;
            return hit;
        }
    }
    return nullptr;
}

Graphic* UISystem::RaycastAt(Vec2 screenPoint) const { return Raycast(screenPoint, RootCanvases(), nullptr); }

Selectable* UISystem::PressedBy(int fingerId) const {
    auto it = presses_.find(fingerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

void UISystem::RouteTouches(const std::vector<Canvas*>& canvases) {
    auto* input = Engine::Current().GetSystem<InputSystem>();
    std::vector<int> seen;
    // Without an input system no finger is seen, so every held press is cancelled below.
    if (input) {
        for (const Touch& t : input->touches()) {
            seen.push_back(t.fingerId);
            switch (t.phase) {
            case TouchPhase::Began: BeginPress(t.fingerId, t.position, canvases); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: MovePress(t.fingerId, t.position); break;
            case TouchPhase::Ended: EndPress(t.fingerId, t.position, true); break;
            case TouchPhase::Canceled: EndPress(t.fingerId, t.position, false); break;
            }
        }
    }
    // Presses whose finger vanished without an end are taken away.
    std::vector<int> lost;
    // The ids are gathered first because EndPress erases from presses_, which would break this
    // loop.
    for (auto& [id, press] : presses_)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) lost.push_back(id);
    for (int id : lost) EndPress(id, {}, false);
}

void UISystem::BeginPress(int fingerId, Vec2 screen, const std::vector<Canvas*>& canvases) {
    // A press still held under this id is cancelled first, so its widget and scroll view are let
    // go before the entry is replaced.
    EndPress(fingerId, screen, false);
    Canvas* canvas = nullptr;
    Graphic* hit = Raycast(screen, canvases, &canvas);
    if (!hit) return;
    Press press;
    press.canvas = canvas;
    press.start = press.last = canvas->ScreenToCanvas(screen);
    Selectable* target = NearestActiveAbove<Selectable>(hit->gameObject());
    if (target && !target->IsInteractable()) target = nullptr;  // swallowed: nothing below gets it
    // Sliders and bars drag themselves; anything else inside a scroll view may become a scroll.
    bool dragsItself = dynamic_cast<Slider*>(target) || dynamic_cast<Scrollbar*>(target);
    // A null target also passes this test, so a drag that starts on a plain graphic or a
    // non-interactable button can still scroll.
    if (!dragsItself) press.scroll = NearestActiveAbove<ScrollRect>(hit->gameObject());
    press.target = target;
    // Stored before the widget is told, so PressedBy already finds the press from inside
    // OnPointerDown.
    presses_[fingerId] = press;
    if (target) target->OnPointerDown(fingerId, press.start);
}

void UISystem::MovePress(int fingerId, Vec2 screen) {
    auto it = presses_.find(fingerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    Vec2 p = ToCanvas(press, screen);
    Selectable* target = press.target.get();
    if (target && !target->isActiveAndEnabled()) {
        // Hidden or switched off while held: the press is taken away.
        target->OnPointerUp(p, false, false);
        // Only the widget is dropped; the press stays and can still turn into a scroll.
        press.target = nullptr;
        target = nullptr;
    }
    ScrollRect* scroll = press.scroll.get();
    if (press.scrolling && scroll) {
        scroll->OnDrag(p - press.last);
    } else if (scroll && (p - press.start).Magnitude() > scroll->dragThreshold) {
        if (target) {
            target->OnPointerUp(p, false, false);
            press.target = nullptr;
        }
        press.scrolling = true;
        scroll->SetDragging(true);
        scroll->OnDrag(p - press.start);
    } else if (target) {
        RectTransform* rt = target->rectTransform();
        target->OnPointerDrag(p, rt && rt->worldRect().Contains(p));
    }
    press.last = p;
}

void UISystem::EndPress(int fingerId, Vec2 screen, bool lifted) {
    auto it = presses_.find(fingerId);
    if (it == presses_.end()) return;
    // Copied and erased before any callback, so a nested EndPress for this finger finds nothing
    // and the widget is not released twice.
    Press press = it->second;
    presses_.erase(it);
    Vec2 p = press.last;
    // A cancelled touch, or a lift reported at exactly (0, 0), uses the last known position
    // instead.
    if (lifted && (screen.x != 0 || screen.y != 0)) p = ToCanvas(press, screen);
    if (Selectable* target = press.target.get()) {
        RectTransform* rt = target->rectTransform();
        bool inside = rt && rt->worldRect().Contains(p);
        target->OnPointerUp(p, inside, lifted && target->isActiveAndEnabled());
    }
    if (ScrollRect* scroll = press.scroll.get()) scroll->SetDragging(false);
}

void UISystem::RouteWheel(const std::vector<Canvas*>& canvases) {
    auto* input = Engine::Current().GetSystem<InputSystem>();
    if (!input) return;
    Vec2 wheel = input->mouseScrollDelta();
    if (wheel.x == 0 && wheel.y == 0) return;
    Graphic* hit = Raycast(input->mousePosition(), canvases, nullptr);
    if (!hit) return;
    // Only the nearest active scroll view gets the wheel; one further out is not tried.
    if (ScrollRect* scroll = NearestActiveAbove<ScrollRect>(hit->gameObject())) scroll->OnScroll(wheel);
}

}  // namespace engine
