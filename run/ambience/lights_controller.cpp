// LightsController: finding the vehicle, then following its brake every step.
#include "run/ambience/lights_controller.h"

void LightsController::Start() {
    carController = gameObject()->GetComponentInParent<engine::VehicleController>();
    // Puts the light objects and isLightOn in the same state before the first step.
    SwitchLights(false);
}

void LightsController::FixedUpdate() {
    if (!carController) return;
    const float brake = carController->brakeInput;
    // Acts only on a change of state; a negative brake matches neither branch and leaves the
    // lights as they are.
    if (brake > 0 && !isLightOn)
        SwitchLights(true);
    else if (brake == 0 && isLightOn)
        SwitchLights(false);
}

void LightsController::SwitchLights(bool on) {
    for (engine::GameObject* light : Lights)
        if (light) light->SetActive(on);
    isLightOn = on;
}
