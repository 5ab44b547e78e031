// Button: a click on release inside the widget, plus the press-and-hold state
// and input value that the driving controls read every frame.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:
    // Fires when a touch that went down on the button is lifted over it.
    UIEvent<> onClick;
    // Fire when a press starts and when it ends (lifted or taken away).
    UIEvent<> onDown;
    UIEvent<> onUp;

    // Press-and-hold input value, 0..1: moves towards 1 at `sensitivity` per
    // second while pressed and back to 0 at `gravity` per second when not,
    // on scaled game time (a slow-motion shot slows it with the driving).
    float sensitivity = 5;
    float gravity = 5;
    float inputValue() const { return inputValue_; }

    // Clicks the button from code (tests, keyboard shortcuts): the listeners
    // run when the button is interactable, as for a touch.
    void Click();

    void OnPointerDown(int pointer, Vec2 position) override;
    void OnPointerUp(Vec2 position, bool inside, bool released) override;
    void Update() override;
    void OnDisable() override;

private:
    float inputValue_ = 0;
};

}  // namespace engine
