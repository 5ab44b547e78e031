// PickupBurst: on the effect object of a pick-up (a star). Each time the
// object is switched on it fires its bursts at once: a fixed number of
// particles from each system, which then play out on scaled time. The
// systems do not emit by themselves (their own play-on-awake is off), so the
// count shown is the same whatever the frame rate.
#pragma once

#include "platform/render/particle_system.h"
#include "platform/runtime/behaviour.h"

#include <vector>

class PickupBurst : public engine::Behaviour {
public:
    struct Burst {
        engine::ParticleSystem* system = nullptr;
        int count = 0;  // particles fired at each activation
    };
    std::vector<Burst> bursts;
    int fired = 0;  // activations so far

    void OnEnable() override;
};
