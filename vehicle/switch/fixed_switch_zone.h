// VehicleSwitcher: the fixed vehicle switch zone. When the player drives in,
// control goes to one vehicle already placed in the scene, with a black flash
// on the HUD; the old vehicle stays behind, switched off.
#pragma once

#include "platform/physics/collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

class VehicleSwitcher : public engine::Behaviour {
public:
    engine::VehicleController* currentCarController = nullptr;  // the vehicle to take over

    void OnTriggerEnter(engine::Collider& other) override;
};
