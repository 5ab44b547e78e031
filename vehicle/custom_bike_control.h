// CustomBikeControl: what makes a four-wheeled vehicle look like a motorbike.
// Every frame the handlebar follows the front wheel's steer angle, the
// visible wheels spin with speed, and the body rears up in a wheelie while
// nitro is used above speed 10 (the faster, the slower it rises).
#pragma once

#include "platform/physics/wheel_collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

class CustomBikeControl : public engine::Behaviour {
public:
    engine::VehicleController* controllerV3 = nullptr;  // authored
    engine::WheelCollider* SteerWheel = nullptr;       // front wheel turning the handlebar
    engine::Transform* bikeSteer = nullptr;            // the handlebar (optional)
    engine::Quat SteerRotation;                        // the handlebar's rest rotation
    engine::Transform* MainBody = nullptr;             // tilted for wheelies
    engine::Transform* frontWheel = nullptr;
    engine::Transform* RearWheel = nullptr;
    float maxWheelie = 40;    // degrees
    float speedWheelie = 30;  // rate factor
    float Wheelie = 0;        // current angle, degrees
    bool crash = false;       // authored: body held level
    float speed = 0;          // the controller's, copied every frame
    float steer = 0;
    bool shifting = false;    // the controller boosts

    static constexpr float minimumWheelieSpeed = 10;

    void Awake() override;
    void Update() override;
};
