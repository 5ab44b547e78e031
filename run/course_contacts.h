// Who entered a course volume: the player's vehicle is the root object of the
// entering collider carrying a vehicle controller that the computer does not
// drive; an opponent carries one that it does.
#pragma once

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

inline engine::VehicleController* VehicleOf(engine::Collider& other) {
    return other.gameObject()->root()->GetComponent<engine::VehicleController>();
}

inline engine::VehicleController* PlayerVehicleOf(engine::Collider& other) {
    engine::VehicleController* car = VehicleOf(other);
    return car && !car->aiController ? car : nullptr;
}

inline engine::VehicleController* OpponentOf(engine::Collider& other) {
    engine::VehicleController* car = VehicleOf(other);
    return car && car->aiController ? car : nullptr;
}
