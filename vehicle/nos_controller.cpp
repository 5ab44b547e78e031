// NosController: find the parts, then switch them every physics step.
#include "vehicle/nos_controller.h"

#include "platform/runtime/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "vehicle/nos_press.h"
#include "vehicle/player_vehicle_manager.h"

using namespace engine;

// Looks up the blur and the controller once, then switches flames and blur together each physics
// step from one shared condition.
void NosController::Start() {
    if (PlayerVehicleManager::instance)
        if (auto* chase = FindObjectOfType<ChaseCamera>(true))
            motionBlur = chase->gameObject()->GetComponentInChildren<MotionBlur>(true);
    if (!carController) carController = gameObject()->root()->GetComponent<VehicleController>();
}

void NosController::FixedUpdate() {
    // DriveButtons feeds 1 when nitro is at rest, hence the strict test; isNos ends the effects
    // when the gauge falls below 0.05.
    bool active = carController && carController->boostInput > 1 && NosPress::isNos;
    if (nosParticles) nosParticles->SetActive(active);
    if (motionBlur) motionBlur->SetEnabled(active);
}
