// The look of the five vehicles: each one's meshes, built once and shared by
// every copy (the garage's model, the player's vehicle, the opponents), and
// its paint, one material per vehicle over its livery atlas. The static parts
// of a vehicle are merged into as few meshes as move apart: a car is a shell
// (body, cabin, trim, lamps) and four wheels; a bike is a frame, a rider, a
// handlebar with its fork and two wheels. The brake lamps are a mesh of their
// own in an unlit red, shown only while braking.
#pragma once

#include "content/vehicles/livery.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/runtime/game_object.h"

namespace content {

struct VehicleModel {
    engine::MeshPtr body;        // car: in the vehicle's space; bike: in "MainBody"'s (origin the rear axle)
    engine::MeshPtr wheel;       // on its axle along x, centred
    engine::MeshPtr brakeLamps;  // in the same space as `body`
    // Bikes only:
    engine::MeshPtr rider;       // about `riderPivot`, the seat
    engine::MeshPtr handlebar;   // about `handlebarPivot`, the steering head: bar, fork, lamp, mudguard
    engine::Vec3 riderPivot{}, handlebarPivot{};
};

// Vehicle 1..5 (1-based as in the progress record).
const VehicleModel& VehicleModelOf(int vehicle);
const Livery& LiveryOf(int vehicle);
// The vehicle's paint: its livery atlas under the lit shader. Opponents wear
// a rival livery of the same design in graphite. Shared by every copy.
engine::MaterialPtr VehiclePaint(int vehicle, bool opponent = false);
// The lit brake lamps' material (unlit, so they glow in shade and at night).
engine::MaterialPtr BrakeLightGlow();

// A still model of the vehicle under `root` (the garage's): the same meshes
// as the driven vehicle, wheels on the ground, no physics.
void AddStillModel(engine::GameObject& root, int vehicle);

}  // namespace content
