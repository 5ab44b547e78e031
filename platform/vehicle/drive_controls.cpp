// On-screen button and steering wheel models.
#include "platform/vehicle/drive_controls.h"

#include "platform/runtime/math.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_settings.h"

namespace engine {

// Both controls do their easing in Step, which works at most once per Time::frameCount: the first
// caller in a frame moves the value, and later calls, including Update's, return at once.
void DriveControlButton::Step(float dt) {
    if (steppedFrame_ == Time::frameCount) return;
    steppedFrame_ = Time::frameCount;
    if (isPressed())
        input = Mathf::MoveTowards(input, 1.0f, VehicleSettings::UIButtonSensitivity * dt);
    else
        input = Mathf::MoveTowards(input, 0.0f, VehicleSettings::UIButtonGravity * dt);
    input = Mathf::Clamp01(input);
}

void DriveControlButton::Update() { Step(Time::deltaTime); }

void DriveSteeringWheel::Drag(float angle) {
    pressed = true;
    wheelAngle = Mathf::Clamp(angle, -maximumSteeringAngle, maximumSteeringAngle);
}

void DriveSteeringWheel::Step(float dt) {
    if (steppedFrame_ == Time::frameCount) return;
    steppedFrame_ = Time::frameCount;
    // With the default settings and a dt of 0.02, a released wheel at 270 turns back 8 degrees to
    // 262, an input of about 0.97.
    if (!pressed) wheelAngle = Mathf::MoveTowards(wheelAngle, 0.0f, returnSpeed * dt);
    input = maximumSteeringAngle > 0 ? Mathf::Clamp(wheelAngle / maximumSteeringAngle, -1.0f, 1.0f) : 0.0f;
}

void DriveSteeringWheel::Update() { Step(Time::deltaTime); }

}  // namespace engine
