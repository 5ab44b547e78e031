// Layout of a widget's rectangle from its anchors, and the mapping of its
// space (with the scales of it and its parents) onto the canvas.
#include "platform/ui/rect_transform.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"

#include <algorithm>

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
    if (gameObject() && IsRootCanvas(*gameObject())) {
        Vec2 s = gameObject()->GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    RectTransform* parent = parentRect();
    UIRect p = parent ? parent->rect() : UIRect{0, 0, 1280, 720};
    Vec2 aMin = p.min() + Mul({p.width, p.height}, anchorMin);
    Vec2 aMax = p.min() + Mul({p.width, p.height}, anchorMax);
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 pivotPoint = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
    Vec2 min = pivotPoint - Mul(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::PivotPoint() const {
    UIRect r = rect();
    return r.min() + Mul({r.width, r.height}, pivot);
}

RectTransform::Mapping RectTransform::ParentMapping() const {
    RectTransform* parent = parentRect();
    return parent ? parent->ChildMapping() : Mapping{};
}

RectTransform::Mapping RectTransform::ChildMapping() const {
    Mapping m = ParentMapping();
    if (gameObject() && IsRootCanvas(*gameObject())) return m;  // the canvas itself is never scaled
    Vec3 s3 = gameObject() ? gameObject()->transform.localScale() : Vec3::one();
    Vec2 s{s3.x, s3.y};
    Vec2 c = PivotPoint();
    // q -> c + s * (q - c), then the parent's mapping.
    Vec2 localOffset = c - Mul(s, c);
    return {m.Apply(localOffset), Mul(m.scale, s)};
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return ChildMapping().Apply(local); }

UIRect RectTransform::worldRect() const {
    UIRect r = rect();
    Mapping m = ChildMapping();
    Vec2 a = m.Apply(r.min()), b = m.Apply(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
