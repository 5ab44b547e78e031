// Toggle: flips on a click and keeps its check mark in step.
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    if (graphic && graphic->enabled() != isOn_) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerUp(Vec2 position, bool inside, bool released) {
    Selectable::OnPointerUp(position, inside, released);
    if (released && inside && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (graphic && graphic->enabled() != isOn_) graphic->SetEnabled(isOn_);
}

}  // namespace engine
