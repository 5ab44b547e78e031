// LandingDust: on a vehicle. When it comes down from a jump (every wheel off
// the ground for at least `minAirTime` seconds of game time), a puff of dust
// rises from under each wheel that touched down; the longer the flight, the
// bigger the puff.
#pragma once

#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/behaviour.h"

#include <vector>

class LandingDust : public engine::Behaviour {
public:
    engine::ParticleSystem* dust = nullptr;  // world-space puffs, moved to each wheel's contact
    float minAirTime = 0.35f;               // seconds of game time in the air that count as a jump
    int puffsPerWheel = 10;                 // after a short hop; a long flight doubles it
    int landings = 0;                       // jumps landed so far
    float airTime = 0;                      // seconds since every wheel left the ground

    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<engine::WheelCollider*> wheels_;
};
