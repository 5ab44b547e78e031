// PlayerVehicleManager.switchVehicle: making an already placed vehicle the
// player's, for the fixed switch zones.
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/switch/player_follow_target.h"

void PlayerVehicleManager::switchVehicle(engine::VehicleController* next) {
    if (!next) return;
    // The old vehicle stays in the scene, switched off.
    for (engine::VehicleController* c : engine::FindObjectsOfType<engine::VehicleController>())
        if (c->canControl) c->gameObject()->SetActive(false);
    engine::GameObject* car = next->gameObject();
    if (PlayerFollower) {
        PlayerFollower->target = &car->transform;
        PlayerFollower->SetEnabled(true);
    }
    next->canControl = true;
    if (auto* chase = engine::FindObjectOfType<engine::ChaseCamera>()) chase->SetPlayerCar(car);
    car->SetActive(true);
    PlayerVehicle = car;
}
