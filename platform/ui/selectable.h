// Selectable: the base of the widgets that take touches (Button, Toggle,
// Slider, Scrollbar). The UI system hands it presses: the top-most raycast
// graphic under a new touch picks the nearest selectable at or above it.
// Only active, enabled, interactable selectables (and not inside a canvas
// group that switches interaction off) accept a press.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <cstdint>

namespace engine {

class Graphic;
class RectTransform;

// The tints multiplied into the target graphic in each state.
struct ColorBlock {
    Color normal = Color::white();
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // The graphic tinted by the state; the Graphic on the same object if left null.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    // Interactable itself and not switched off by a canvas group, and active and enabled.
    bool IsInteractable() const;
    // A touch went down on this widget and has not been lifted or taken away.
    bool isPressed() const { return pressed_; }
    // The pressing touch, in canvas units (valid while pressed; the last ones after).
    int pointerId() const { return pointerId_; }
    Vec2 pressPosition() const { return pressPosition_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Whether the pressing touch is over the widget now.
    bool isPointerInside() const { return pointerInside_; }
    RectTransform* rectTransform() const;

    // Pointer callbacks from the UI system, in canvas units. Subclasses extend them.
    virtual void OnPointerDown(int pointer, Vec2 position);
    virtual void OnPointerDrag(Vec2 position, bool inside);
    // released = the touch was lifted (not taken away by a scroll view or a deactivation).
    virtual void OnPointerUp(Vec2 position, bool inside, bool released);

    void OnDisable() override;
    void LateUpdate() override;  // keeps the target graphic's tint in step with the state

protected:
    Graphic* ResolvedTarget() const;

private:
    bool pressed_ = false;
    bool pointerInside_ = false;
    int pointerId_ = -1;
    Vec2 pressPosition_{}, pointerPosition_{};
    mutable Graphic* ownGraphic_ = nullptr;  // the Graphic on this object, as last found
    mutable std::uint64_t ownGraphicTree_ = ~std::uint64_t{0};
};

}  // namespace engine
