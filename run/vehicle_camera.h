// The chase camera as the finish point uses it: switched to third-person in
// the modes other than LEVEL, and told to stop following once the car has
// slid to a stop. Scenes without a chase camera are left alone.
#pragma once

#include "platform/runtime/engine.h"
#include "platform/vehicle/chase_camera.h"

inline void SetVehicleCameraThirdPerson() {
    if (auto* camera = engine::FindObjectOfType<engine::ChaseCamera>())
        camera->ChangeCamera(engine::ChaseCamera::CameraMode::TPS);
}

inline void StopVehicleCameraFollowing() {
    if (auto* camera = engine::FindObjectOfType<engine::ChaseCamera>()) camera->RemovePlayerCar();
}
