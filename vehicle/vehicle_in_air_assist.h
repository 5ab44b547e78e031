// VehicleInAirAssist: the game's additions to every vehicle's physics step,
// run by the vehicle controller after its drive, gearbox, aid and nitro work:
// air detection, levelling over the ground below while airborne, a cushion for
// the last metre, a short yaw/roll lock after a long jump, brake drag and air
// steering. Most of it is on only while the player's auto-assist is on
// (MConstants::isAutoAssistDisabled false). Put it on the vehicle's root,
// next to its controller.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

class VehicleInAirAssist : public engine::Behaviour, public engine::VehicleStepHooks {
public:
    engine::VehicleController* controller = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void AfterDriveStep(engine::VehicleController& c) override;

private:
    void RayCastDown(engine::VehicleController& c, bool& cushioned);
};
