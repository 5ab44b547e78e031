// DriveButtons: the gameplay scene's on-screen driving controls. Each frame it
// lays the controls out for the steering mode (buttons, tilt or wheel), turns
// the buttons' states into inputs, and writes them into every vehicle the
// player controls. Keys and gamepad buttons press the same buttons (through
// `inputSource`), so the desktop runs the phone's path.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/vehicle/drive_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/drive_input_source.h"

#include <vector>

class DriveButtons : public engine::Behaviour {
public:
    std::vector<engine::Weak<engine::VehicleController>> carControllers;
    engine::DriveControlButton* gasButton = nullptr;
    engine::DriveControlButton* brakeButton = nullptr;
    engine::DriveControlButton* leftButton = nullptr;
    engine::DriveControlButton* rightButton = nullptr;
    engine::DriveControlButton* handbrakeButton = nullptr;
    engine::DriveControlButton* NOSButton = nullptr;
    engine::DriveSteeringWheel* steeringWheel = nullptr;
    engine::GameObject* gearButton = nullptr;
    engine::GameObject* RightBrakeposition = nullptr;
    engine::Vec3 orgBrakeButtonPos;
    float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0;
    float handbrakeInput = 0, NOSInput = 1, gyroInput = 0;
    bool isHandBreakByGameOver = false;
    std::vector<engine::GameObject*> otherControls;
    DriveInputSource* inputSource = nullptr;  // keys, gamepad and tilt; none on a bare test scene

    void disableControlles();
    void enableControlles();
    void DisableOtherControls(bool hide);
    void GetVehicles();
    void ChangeController(int index);

    void Start() override;
    void Update() override;

private:
    void Layout();
    void ReadInputs();
    void Feed();
};
