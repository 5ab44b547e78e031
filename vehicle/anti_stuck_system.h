// AntiStuckSystem: one per wheel. Every frame a fan of short rays from the
// visible wheel measures how far solid geometry reaches into the wheel's
// circle, and the wheel collider's radius grows by that depth so the wheel
// rides over ramp edges and steps; when clear, the radius eases back. The
// depth is taken inside the wheel's original circle, so a wheel held against
// a wall grows by how far the wall reaches in and no more.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

#include <vector>

class AntiStuckSystem : public engine::Behaviour {
public:
    bool useWheelAntiStuck = true;
    int raysNumber = 36;        // angular steps; raysNumber + 1 angles are cast
    float raysMaxAngle = 180;   // degrees
    float wheelWidth = 0.25f;   // between the two side planes of rays
    engine::Transform* wheelModel = nullptr;  // authored: the visible wheel, the ray origin
    engine::WheelCollider* wheelCollider = nullptr;
    engine::VehicleController* carController = nullptr;
    float orgRadius = 0;

    void Awake() override;
    void Update() override;

private:
    float Depth(float radius) const;
    void TurnFan(engine::Vec3 axis, bool turns, engine::Vec3 forward, engine::Quat steer) const;
    bool IsOwnVehicle(const engine::Transform& hit) const;
    // The fan's directions and its hits, kept between frames so no frame
    // allocates them.
    mutable std::vector<engine::Vec3> directions_;
    mutable std::vector<engine::RaycastHit> hits_;
    // The ground's triangles around the wheel, kept while it stays near them.
    mutable engine::RaycastFanCache fanCache_;
    // Half-angle sine and cosine of each fan angle, for the raysNumber and
    // raysMaxAngle in fanFor_.
    struct FanAngle {
        float sine, cosine;
    };
    mutable std::vector<FanAngle> fanAngles_;
    mutable float fanFor_[2] = {-1, -1};
    mutable std::vector<float> fanLanes_;  // the sines and cosines for TurnFan, by fours
    bool warnedModel_ = false, warnedRays_ = false, warnedWheel_ = false;
};
