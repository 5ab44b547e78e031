// NitroKick: hooked into the controller's nitro step while enabled.
#include "vehicle/nitro_kick.h"

#include "platform/runtime/game_object.h"

using namespace engine;

// Hooks into the controller on the same object while enabled; its nitro step then calls back here,
// and `check` holds the push to one until it is cleared.
void NitroKick::OnEnable() {
    controller = gameObject()->GetComponent<VehicleController>();
    if (controller) controller->AddStepHooks(this);
}

void NitroKick::OnDisable() {
    if (controller) controller->RemoveStepHooks(this);
}

void NitroKick::NitroStep(VehicleController& vehicle) {
    // DriveButtons feeds three times the button value, clamped to 1..3, so 1.5 means the button is
    // past half.
    bool boosting = vehicle.boostInput > 1.5f && vehicle.gasInput >= 0.8f && vehicle.nitroAmount > 5;
    if (!boosting || check || !vehicle.rigid) return;
    vehicle.rigid->AddForce(vehicle.transform().forward() * kickAcceleration, ForceMode::Acceleration);
    check = true;
}
