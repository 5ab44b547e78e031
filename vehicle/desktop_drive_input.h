// DesktopDriveInput: on a desktop, keys and a gamepad press the on-screen
// driving buttons, so the game drives through the same buttons, values and
// feed as on a phone. Keys: arrows or WASD for gas, brake, left and right,
// space for the handbrake, shift for nitro. Gamepad: right trigger or A gas,
// left trigger or B brake, d-pad or left stick left and right, X handbrake,
// Y or right shoulder nitro. In wheel mode left and right turn the on-screen
// wheel instead. Tilt needs nothing here: the input system leans the device
// from the left stick or the arrow keys.
//
// A key press is a press of the button, like a finger going down on it; it
// does nothing to a hidden button, and a button forced up while the key is
// held (the nitro gauge running dry) stays up until the key is pressed again.
// It goes on the same object as DriveButtons and runs in Update, before
// DriveButtons reads the buttons.
#pragma once

#include "platform/runtime/behaviour.h"

#include <array>

class DriveButtons;
namespace engine {
class InputSystem;
}

class DesktopDriveInput : public engine::Behaviour {
public:
    DriveButtons* driveButtons = nullptr;  // found on the same object, else in the scene, when unset
    float wheelTurnSpeed = 540;            // degrees per second the keys turn the on-screen wheel

    enum Control { Gas, Brake, Left, Right, Handbrake, Nitro, ControlCount };
    // A key or gamepad control bound to this driving control is held now.
    static bool Held(const engine::InputSystem& input, Control control);

    void Start() override;
    void Update() override;

private:
    void PressButtons(const std::array<bool, ControlCount>& heldNow);
    void TurnWheel(const std::array<bool, ControlCount>& heldNow);
    std::array<bool, ControlCount> wasHeld_{};
    // A key went down while its button could not be pressed (hidden under the
    // briefing or the countdown): the press is made once the button can take it.
    std::array<bool, ControlCount> waiting_{};
    bool turningWheel_ = false;
};
