// NitroKick: the game's kick in the vehicle controller's nitro step. Each press
// of the "NOS" button (NosPress clears `check`) gives one push forward, at the
// first physics step in which the vehicle really boosts; the controller's own
// nitro drive and consumption carry on as usual. Put it on the vehicle's
// root, next to its controller.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

class NitroKick : public engine::Behaviour, public engine::VehicleStepHooks {
public:
    // False from a press of the button until the kick has been given; true
    // again on release. Starts true: no press, no kick.
    bool check = true;
    engine::VehicleController* controller = nullptr;

    static constexpr float kickAcceleration = 450;  // m/s^2 for one physics step

    void OnEnable() override;
    void OnDisable() override;
    void NitroStep(engine::VehicleController& vehicle) override;
};
