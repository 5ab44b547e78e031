// Button: click on release inside, press callbacks, and the press-and-hold value.
#include "platform/ui/button.h"

#include "platform/runtime/time.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(int pointer, Vec2 position) {
    Selectable::OnPointerDown(pointer, position);
    onDown.Invoke();
}

void Button::OnPointerUp(Vec2 position, bool inside, bool released) {
    Selectable::OnPointerUp(position, inside, released);
    onUp.Invoke();
    if (released && inside && IsInteractable()) onClick.Invoke();
}

void Button::Update() {
    float target = isPressed() ? 1.0f : 0.0f;
    float rate = isPressed() ? sensitivity : gravity;
    inputValue_ = Mathf::Clamp01(Mathf::MoveTowards(inputValue_, target, rate * Time::deltaTime));
}

void Button::OnDisable() {
    // A hidden driving button lets go at once rather than keeping its last value.
    Selectable::OnDisable();
    inputValue_ = 0;
}

}  // namespace engine
