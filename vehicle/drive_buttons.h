// DriveButtons: the gameplay scene's on-screen driving controls. Each frame it
// lays the controls out for the steering mode (buttons, tilt or wheel), turns
// the buttons' states into inputs, and writes them into every vehicle the
// player controls. The buttons are the UI's press-and-hold buttons; touches
// press them, and on a desktop DesktopDriveInput presses the same buttons from
// keys and a gamepad. Tilt is the input system's device acceleration.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

#include <vector>

class DriveButtons : public engine::Behaviour {
public:
    std::vector<engine::Weak<engine::VehicleController>> carControllers;
    engine::Button* gasButton = nullptr;
    engine::Button* brakeButton = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    engine::Button* handbrakeButton = nullptr;
    engine::Button* NOSButton = nullptr;
    engine::DriveSteeringWheel* steeringWheel = nullptr;
    engine::GameObject* gearButton = nullptr;
    engine::GameObject* RightBrakeposition = nullptr;  // a widget marking the brake's right-hand spot
    engine::Vec3 orgBrakeButtonPos;  // the brake's centre on first frame, canvas units (z 0)
    float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0;
    float handbrakeInput = 0, NOSInput = 1, gyroInput = 0;
    bool isHandBreakByGameOver = false;
    std::vector<engine::GameObject*> otherControls;

    // Hides the driving controls and the gear button (the start sequence and the win).
    void disableControlles();
    // Shows the driving controls again, handbrake included (not the gear), and
    // lays them out for the steering mode at once, hiding what it does not use.
    void enableControlles();
    void DisableOtherControls(bool hide);
    void GetVehicles();
    void ChangeController(int index);

    void Start() override;
    // The frame's layout, inputs and feed run after every Update, so they read
    // the values the buttons moved to in this frame.
    void LateUpdate() override;

private:
    void Layout();
    void ReadInputs();
    void Feed();
    // The kit's button sensitivity and gravity, given to every button (the
    // buttons use them from their next Update on).
    void ApplyButtonSettings();
};
