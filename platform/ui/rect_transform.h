// RectTransform: where a widget sits on its canvas.
//
// Canvas units: layouts are authored for the canvas's reference resolution
// (1280x720); x grows to the right, y grows upwards, (0, 0) is the bottom-left
// corner of the canvas. A widget's rectangle is computed from its parent's:
//   anchor box  = parent rect spanned by anchorMin..anchorMax (0..1 each)
//   size        = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size * pivot + anchoredPosition
// The object's transform localScale (x, y) scales the widget and its children
// about the pivot, which is how pop-in and pulse tweens animate widgets; the
// transform's z rotation turns images (the steering wheel) when drawn.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle in canvas units.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UIRect&) const = default;
};

class RectTransform final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Authoring helpers.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Anchors the widget to one point of its parent (pivot at the same point).
    void AnchorAt(Vec2 point) { anchorMin = anchorMax = pivot = point; }
    // Stretches over the whole parent with the given insets on each side.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The widget's rectangle before its own scale, in the canvas units of its
    // parent's space (what anchors and sizeDelta describe).
    UIRect rect() const;
    // The rectangle as drawn and hit-tested: every scale on the way up applied.
    UIRect worldRect() const;
    // The nearest widget above this one (null at the root canvas).
    RectTransform* parentRect() const;
    // The root canvas this widget is drawn on (null when it is on none).
    Canvas* canvas() const;

    // Maps a point of this widget's own (unscaled) space into canvas space.
    Vec2 LocalToCanvas(Vec2 local) const;

private:
    struct Mapping {
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
        Vec2 Apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    };
    // The mapping from this widget's unscaled space (the same space as rect())
    // into canvas space, and from its children's space.
    Mapping ChildMapping() const;
    // rect() and ChildMapping() together, in one walk up the hierarchy.
    void Layout(UIRect& rect, Mapping& child) const;
};

}  // namespace engine
