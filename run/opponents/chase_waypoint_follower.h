// ChaseWaypointFollower: leads a chase-car prop along a waypoint container.
// The car chases the current waypoint; once within the pass radius the next
// one becomes its target, and past the last one the chase ends.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class ChaseCar;
class WaypointPath;
}  // namespace engine

class ChaseWaypointFollower : public engine::Behaviour {
public:
    engine::WaypointPath* waypointsContainer = nullptr;
    int currentWaypoint = 0;
    int nextWaypointPassRadius = 40;  // metres
    int totalWaypointPassed = 0;
    engine::ChaseCar* eCCCar = nullptr;

    // The chase car's target becomes the current waypoint.
    void SetTarget();

    void FixedUpdate() override;
};
