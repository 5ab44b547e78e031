// NosController: the vehicle's nitro look. The flames and the chase camera's
// motion blur show only while the controller boosts and the HUD gauge is not
// empty.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/vehicle/motion_blur.h"
#include "platform/vehicle/vehicle_controller.h"

class NosController : public engine::Behaviour {
public:
    engine::VehicleController* carController = nullptr;  // the vehicle root's when unset
    engine::GameObject* nosParticles = nullptr;         // the flames
    engine::MotionBlur* motionBlur = nullptr;           // found under the chase camera

    void Start() override;
    void FixedUpdate() override;
};
