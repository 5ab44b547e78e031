// Layout of a widget's rectangle from its anchors, and the mapping of its
// space (with the scales of it and its parents) onto the canvas.
#include "platform/ui/rect_transform.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

bool IsRootCanvas(const GameObject& o) {
    if (!o.GetComponent<Canvas>()) return false;
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}
}  // namespace

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

RectTransform* RectTransform::parentRect() const {
    if (!gameObject() || IsRootCanvas(*gameObject())) return nullptr;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

UIRect RectTransform::rect() const {
    UIRect r;
    Mapping child;
    Layout(r, child);
    return r;
}

RectTransform::Mapping RectTransform::ChildMapping() const {
    UIRect r;
    Mapping child;
    Layout(r, child);
    return child;
}

// The widgets from the top of the layout down to this one are each laid out
// once, from their parent's rectangle and mapping: a widget asked for every
// frame (a button the driver presses) costs one walk up its objects, where
// asking each parent in turn would walk them again for every level.
void RectTransform::Layout(UIRect& rect, Mapping& child) const {
    struct Level {
        const GameObject* object;
        const RectTransform* widget;  // null on an object with no widget
        bool hasCanvas;
        bool rootCanvas;  // a canvas with none above it
    };
    // Laid out several hundred times a frame: the levels live on the stack
    // unless the tree is deeper than any screen of the game.
    constexpr size_t kInline = 32;
    size_t depth = 0;
    for (const GameObject* o = gameObject(); o; o = o->parent()) ++depth;
    Level inlineLevels[kInline];
    const Level* inlineChain[kInline + 1];
    std::vector<Level> heapLevels;
    std::vector<const Level*> heapChain;
    if (depth > kInline) {
        heapLevels.resize(depth);
        heapChain.resize(depth + 1);
    }
    Level* levels = depth > kInline ? heapLevels.data() : inlineLevels;
    const Level** chain = depth > kInline ? heapChain.data() : inlineChain;
    if (const GameObject* self = gameObject()) {
        size_t n = 0;
        for (const GameObject* o = self; o; o = o->parent())
            levels[n++] = {o, o == self ? this : o->GetComponent<RectTransform>(), o->GetComponent<Canvas>() != nullptr,
                           false};
        bool canvasAbove = false;
        for (size_t i = depth; i-- > 0;) {
            levels[i].rootCanvas = levels[i].hasCanvas && !canvasAbove;
            canvasAbove = canvasAbove || levels[i].hasCanvas;
        }
    }
    // The chain of widgets, this one first: each widget's parent is the
    // nearest widget above it, and the root canvas has none.
    size_t links = 0;
    if (depth == 0) {
        static const Level detached{nullptr, nullptr, false, false};
        chain[links++] = &detached;
    } else {
        chain[links++] = &levels[0];
        for (size_t i = 1; i < depth && !chain[links - 1]->rootCanvas; ++i)
            if (levels[i].widget) chain[links++] = &levels[i];
    }
    UIRect parentRect{0, 0, 1280, 720};
    Mapping parentMapping;
    for (size_t k = links; k-- > 0;) {
        const Level& level = *chain[k];
        const RectTransform& w = k == 0 ? *this : *level.widget;
        if (level.rootCanvas) {
            // The canvas itself is never scaled.
            Vec2 s = level.object->GetComponent<Canvas>()->size();
            rect = {0, 0, s.x, s.y};
            child = parentMapping;
        } else {
            const UIRect& p = parentRect;
            Vec2 aMin = p.min() + Mul({p.width, p.height}, w.anchorMin);
            Vec2 aMax = p.min() + Mul({p.width, p.height}, w.anchorMax);
            Vec2 size = (aMax - aMin) + w.sizeDelta;
            Vec2 pivotPoint = aMin + Mul(aMax - aMin, w.pivot) + w.anchoredPosition;
            Vec2 min = pivotPoint - Mul(size, w.pivot);
            rect = {min.x, min.y, size.x, size.y};
            Vec3 s3 = level.object ? level.object->transform.localScale() : Vec3::one();
            Vec2 s{s3.x, s3.y};
            Vec2 c = rect.min() + Mul({rect.width, rect.height}, w.pivot);
            // q -> c + s * (q - c), then the parent's mapping.
            Vec2 localOffset = c - Mul(s, c);
            child = {parentMapping.Apply(localOffset), Mul(parentMapping.scale, s)};
        }
        parentRect = rect;
        parentMapping = child;
    }
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return ChildMapping().Apply(local); }

UIRect RectTransform::worldRect() const {
    UIRect r;
    Mapping m;
    Layout(r, m);
    Vec2 a = m.Apply(r.min()), b = m.Apply(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
