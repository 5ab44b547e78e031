// ChaseCar: the AI-car kit's chasing car. While `raceStarted` is set it
// drives its vehicle at `chaseTarget` (a waypoint that a follower moves on);
// otherwise it brakes the car to a stop and holds it. Speeds are km/h.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {

class Transform;
class VehicleController;

class ChaseCar : public Behaviour {
public:
    VehicleController* carController = nullptr;  // found on the object when unset
    Transform* chaseTarget = nullptr;
    bool raceStarted = false;
    float chaseSpeed = 80;           // km/h
    float steerSensitivity = 0.05f;  // steering per degree of heading error

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace engine
