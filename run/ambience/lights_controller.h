// LightsController: a vehicle's brake lights, on while any brake is pressed
// and off only when the brake input is back to exactly 0.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

#include <vector>

class LightsController : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> Lights;
    engine::VehicleController* carController = nullptr;  // found among the parents at start
    bool isLightOn = false;

    void Start() override;
    void FixedUpdate() override;

private:
    void SwitchLights(bool on);
};
