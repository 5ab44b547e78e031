// StuntCarController: on every player vehicle, next to its vehicle controller.
// Two independent jobs:
//  - 360° stunts: entering a "StuntEnter_360" volume switches the driver aids
//    off so the car can roll and flip; a "StuntExit_360" volume switches them on.
//  - Guided runs: while the car is inside a loop's volume (StuntLoopController
//    calls OnEnter/OnExit) it is turned towards the loop's next waypoint and
//    pushed along, with the nitro topped up. Its rotation is left free:
//    round a loop it turns through every attitude. Meanwhile the chase camera
//    rides along in the car's own frame, so it stays inside the loop.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"

class StuntCarController : public engine::Behaviour {
public:
    engine::WaypointPath* pathScript = nullptr;  // the path being followed (set by OnEnter)
    engine::Transform* targetVector = nullptr;   // waypoint steered towards
    int wayIndex = 0;                             // waypoint taken at the next advance
    bool StartMoving = false;                     // a guided run is active
    engine::Transform* player = nullptr;          // own transform (set by OnEnter)
    engine::VehicleController* controllerV3 = nullptr;  // found on first frame
    bool ApplyForce = false;                      // push forward during the run

    static constexpr float guidedSpeed = 50;      // controller speed above which the run steers
    static constexpr float advanceDistance = 15;  // waypoint taken when nearer than this
    static constexpr float pushForce = 2000;      // newtons, once per frame

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Starts (or restarts) a guided run from waypoint 0 of `path`.
    void OnEnter(engine::WaypointPath* path, bool applyForce);
    // Ends the guided run and hands the car back to its controller.
    void OnExit();
    // All five driver aids on or off together.
    void StuntHelper(bool canSteer);

    void Update() override;
    // A car switched off mid-run (a vehicle switch) gives the camera back.
    void OnDisable() override;
    // One frame of turning (at a rate equal to the heading error, degrees per
    // second) and pushing towards `target`. distanceToStop is not used.
    void FollowTargetWithRotation(engine::Transform* target, float distanceToStop = 0);

private:
    // The chase camera rides in this car's frame, when it follows this car.
    void RideAlong(bool on);
};
