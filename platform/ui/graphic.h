// Graphic: the base of the visible widgets (Text, Image). A graphic draws when
// its object is active in the hierarchy and the component is enabled, and can
// be hit by touches when raycastTarget is set.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/behaviour.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The widget's rectangle (the RectTransform on the same object, null if none).
    RectTransform* rectTransform() const;

    // The colour a selectable on top of this graphic multiplies in (pressed,
    // disabled...). Set by Selectable; drawn as color * tint.
    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }

    // Visible this frame: active, enabled and not faded out by a canvas group.
    bool IsDrawn() const;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
