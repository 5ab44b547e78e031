// StuntLoopController: on the trigger volume around a loop (or another guided
// stunt element). It owns the element's waypoint path and hands it to the
// stunt car controller of whatever vehicle enters, and ends the guided run
// when it leaves.
//
// Its follow mode is an authored set-up only (nothing in the game switches it
// on): with StartMoving, player and controllerV3 set in the scene, it steers
// that vehicle along the path through the controller's secondary steering
// input, with two side rays that push it away from walls.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"

#include <cstdint>

class StuntLoopController : public engine::Behaviour {
public:
    engine::WaypointPath* pathScript = nullptr;  // the element's path (authored)
    engine::Transform* targetVector = nullptr;   // follow mode: current target
    int wayIndex = 0;                             // follow mode: waypoint taken next
    bool StartMoving = false;                     // follow mode switch (authored)
    engine::Transform* player = nullptr;          // follow mode: the steered vehicle (authored)
    engine::VehicleController* controllerV3 = nullptr;  // follow mode: its controller (authored)
    int32_t obstacleLayers = engine::LayerMask::Everything;  // what the side rays hit
    int sideRayLength = 3;                        // world units
    float rayInput = 0;                           // side-ray steering, -1..1
    bool ignoreWaypointNow = false;               // side rays override the waypoints
    bool raycasting = false;                      // a side ray hit in the last physics step

    static constexpr float advanceDistance = 2;   // follow mode: waypoint taken nearer than this
    static constexpr float minimumSpeed = 25;     // follow mode: slower than this lets go

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Follow mode: the side rays, every physics step.
    void FixedUpdate() override;
    // Follow mode: waypoint advance and steering, every frame.
    void Update() override;

private:
    bool Following() const { return StartMoving && controllerV3 && player; }
    // Distance to the nearest solid collider along the ray that is not part of
    // the steered vehicle; false when there is none within sideRayLength.
    bool SideRay(engine::Vec3 origin, engine::Vec3 direction, float& distance) const;
};
