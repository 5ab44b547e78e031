// RampController: camera off at start, the shot, its end; RampTrigger's test.
#include "vehicle/ramp_controller.h"

#include "platform/physics/collider.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace engine;

void RampController::Start() {
    if (camera) camera->SetActive(false);
}

void RampController::SwitchCamera(GameObject* other) {
    // A running shot turns this call into its end, so `other` is not looked at in that case.
    if (isCameraSwitched) {
        ResetCamera();
        return;
    }
    isCameraSwitched = true;
    if (camera) camera->SetActive(true);
    if (smooth) {
        // A null `other` clears the target, and the look-at then leaves the camera's rotation
        // alone.
        smooth->target = other ? &other->transform : nullptr;
        smooth->SetEnabled(true);
    }
    Invoke(&RampController::ResetCamera, shotLength);
}

void RampController::ResetCamera() {
    isCameraSwitched = false;
    Time::timeScale = 1;
    if (camera) camera->SetActive(false);
    if (smooth) smooth->SetEnabled(false);
}

void RampTrigger::OnTriggerEnter(Collider& other) {
    auto* vehicle = other.gameObject()->GetComponentInParent<VehicleController>();
    // Vehicles with an aiController never start a shot. The controller is looked up through the
    // parents because the collider may sit on a child.
    if (!vehicle || vehicle->aiController || !ramp) return;
    ramp->SwitchCamera(other.gameObject());
}
