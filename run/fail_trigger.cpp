// Fail zones.
#include "run/fail_trigger.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "vehicle/player_vehicle_manager.h"

void FailTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("FailTrigger") && PlayerVehicleManager::instance)
        PlayerVehicleManager::instance->AnimateResetButton(true);
}
