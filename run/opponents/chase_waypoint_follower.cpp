// ChaseWaypointFollower: passing waypoints and handing the next one to the car.
#include "run/opponents/chase_waypoint_follower.h"

#include "platform/runtime/game_object.h"
#include "platform/vehicle/chase_car.h"
#include "platform/vehicle/waypoints.h"

// An index outside the container leaves the car's previous target in place.
void ChaseWaypointFollower::SetTarget() {
    if (!eCCCar || !waypointsContainer) return;
    const auto& points = waypointsContainer->waypoints;
    if (currentWaypoint >= 0 && currentWaypoint < static_cast<int>(points.size()))
        eCCCar->chaseTarget = points[static_cast<size_t>(currentWaypoint)];
}

void ChaseWaypointFollower::FixedUpdate() {
    if (!waypointsContainer) return;
    const auto& points = waypointsContainer->waypoints;
    if (points.empty() || currentWaypoint < 0 || currentWaypoint >= static_cast<int>(points.size())) return;
    const float distance =
        engine::Vec3::Distance(transform().position(), points[static_cast<size_t>(currentWaypoint)]->position());
    // At most one waypoint is passed per physics step; with a radius of 40, a point 39 metres away
    // counts and one at exactly 40 does not.
    if (distance < static_cast<float>(nextWaypointPassRadius)) {
        ++currentWaypoint;
        ++totalWaypointPassed;
        if (currentWaypoint >= static_cast<int>(points.size())) {
            // Back at 0 the index stays valid, so SetTarget below aims the car at the first
            // waypoint again, while totalWaypointPassed keeps counting.
            currentWaypoint = 0;
            if (eCCCar) eCCCar->raceStarted = false;
        }
    }
    SetTarget();
}
