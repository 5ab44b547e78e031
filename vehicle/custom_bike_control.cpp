// CustomBikeControl: rest pose at creation, then per frame: inputs, handlebar,
// wheelie, wheel spin.
#include "vehicle/custom_bike_control.h"

#include "platform/runtime/time.h"
#include "vehicle/nos_press.h"

using namespace engine;

void CustomBikeControl::Awake() {
    if (bikeSteer) SteerRotation = bikeSteer->localRotation();
}

void CustomBikeControl::Update() {
    if (!controllerV3) return;
    speed = controllerV3->speed;
    steer = controllerV3->steerInput;
    shifting = controllerV3->boostInput > 1;

    if (bikeSteer && SteerWheel)
        bikeSteer->SetLocalRotation(SteerRotation * Quat::Euler(0, SteerWheel->steerAngle, 0));

    if (crash) {
        if (MainBody) MainBody->SetLocalRotation(Quat::identity());
        Wheelie = 0;
    } else {
        // Clamped before the rise, so it may overshoot by one frame's rise.
        Wheelie = Mathf::Clamp(Wheelie, 0.0f, maxWheelie);
        float dt = Time::deltaTime;
        if (shifting && speed > minimumWheelieSpeed && NosPress::isNos)
            Wheelie += speedWheelie * dt / (speed / 50);
        else
            Wheelie = Mathf::MoveTowards(Wheelie, 0, speedWheelie * 2 * dt * 1.3f);
        if (MainBody) MainBody->SetLocalRotation(Quat::Euler(-Wheelie, 0, 0));
    }

    // Degrees per frame, not per second.
    for (Transform* wheel : {frontWheel, RearWheel})
        if (wheel) wheel->SetLocalRotation(wheel->localRotation() * Quat::Euler(speed, 0, 0));
}
