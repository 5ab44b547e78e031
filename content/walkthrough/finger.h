// The scripted player's finger: it taps a button where a player would, at
// the centre of the button's rectangle as drawn on the screen, by injecting
// a touch into the input system. The touch then goes through the UI's own
// hit-testing, so a button under a popup, an advert or a lock overlay gets
// nothing, exactly as for a player. Before tapping it asks the UI what is
// top-most at that point, so a blocked tap is reported with the widget that
// is in the way instead of silently doing nothing.
#pragma once

#include "platform/runtime/math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class InputSystem;
class UISystem;
}  // namespace engine

namespace walkthrough {

// Whether a player could tap a button now, and why not.
struct Reach {
    bool ok = false;
    std::string why;        // what stops the tap, for the step's report
    engine::Vec2 point{};   // the button's centre in screen pixels (y up)
};

class Finger {
public:
    Finger(engine::InputSystem& input, engine::UISystem& ui) : input_(input), ui_(ui) {}

    // The button is on screen, can be pressed, and the top-most widget at its
    // centre belongs to it.
    Reach Check(const engine::Button* button) const;
    // Checks, then presses and lifts at the centre: the press is seen in the
    // next frame and the click in the frame after. False (nothing injected)
    // when the button cannot be reached.
    bool Tap(const engine::Button* button);

private:
    engine::InputSystem& input_;
    engine::UISystem& ui_;
};

// "Canvas/Results/GameOverMenu/WinUI/WinButtons/Next": where an object sits, for reports.
std::string PathOf(const engine::GameObject* object);
// The caption a player reads on a button ("NEXT"), or its object's name when it has none.
std::string CaptionOf(const engine::Button* button);

}  // namespace walkthrough
