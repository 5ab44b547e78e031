// The five player vehicles (three cars, two motorbikes) as prefabs: a body
// on four wheel colliders driven by the vehicle controller, with meshes made
// by code. The garage statistics of a vehicle (`Speed`, `Acceleration`,
// `Control`, `N2O`) decide how it drives: top speed, engine torque, steering
// and grip, and the nitro's push and endurance.
#pragma once

#include "platform/render/material.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>

namespace engine {
class VehicleController;
}

namespace content {

inline constexpr int kVehicleCount = 5;

// The garage statistics, on the garage's scales (speed to 220, acceleration
// to 50, control and nitro to 100).
struct VehicleStats {
    float Speed = 120;
    float Acceleration = 20;
    float Control = 50;
    float N2O = 40;
};

struct VehicleDesign {
    const char* name;
    bool isBike;
    float mass;          // kg
    engine::Vec3 body;   // body box size, metres
    float wheelBase;     // front to rear axle, metres
    float track;         // left to right wheel, metres (bikes: the two wheels of a pair)
    float wheelRadius;
    engine::Color paint;
};

// Vehicle 1..5 (1-based as in the progress record).
const VehicleDesign& VehicleDesignOf(int vehicle);

// What a vehicle is drawn with: its paint (the livery atlas every part
// samples) and the brake lamps' glow. No renderers when empty (headless tools).
struct VehicleLook {
    engine::MaterialPtr paint;
    engine::MaterialPtr brakeGlow;
};
// The shipped look of vehicle 1..5: its livery, or the rival livery for an opponent.
VehicleLook ShippedLook(int vehicle, bool opponent = false);

// Sets the controller's tuning from the statistics.
void ApplyVehicleStats(engine::VehicleController& controller, const VehicleStats& stats, bool isBike);

// A fresh vehicle tree: root tagged "Player" with the body's collider tagged
// "PlayerCollider" (an opponent: "Untagged" and "AICarCollider", computer-driven),
// four wheel colliders under "Wheels" and their pivots "Wheel_XX_Model" that
// the controller moves with the suspension (and spins and steers). A car shows
// its shell on "Body" and its four wheels on the pivots; a bike shows two, on
// its "MainBody" (pivoted at the rear axle, with the "Rider", who leans, and
// the "Handlebar"), as "FrontWheel" and "RearWheel". "BrakeLights" (under the
// car, or under a bike's "MainBody") switches its lamps on while braking.
std::unique_ptr<engine::GameObject> BuildVehicle(int vehicle, const VehicleStats& stats, const VehicleLook& look = {},
                                                 bool opponent = false);
engine::Prefab VehiclePrefab(int vehicle, const VehicleStats& stats, const VehicleLook& look = {},
                             bool opponent = false);

}  // namespace content
