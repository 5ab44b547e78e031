// ImpactSparks: on a vehicle's body. A knock into a rail, a wall or the road
// harder than `minImpact` throws a shower of sparks from where it touched;
// the harder the knock, the more sparks.
#pragma once

#include "platform/render/particle_system.h"
#include "platform/runtime/behaviour.h"

class ImpactSparks : public engine::Behaviour {
public:
    engine::ParticleSystem* sparks = nullptr;  // world-space streaks, moved to the contact
    float minImpact = 4;                       // m/s of closing speed
    int hits = 0;                              // knocks that threw sparks

    void OnCollisionEnter(engine::Collision& collision) override;
};
