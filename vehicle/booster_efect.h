// BoosterEfect: a booster pad's look. While active it stretches along its
// local z and its particles fly fast and small; switched off it goes back to
// its plain shape and slow, large particles.
#pragma once

#include "platform/render/particle_system.h"
#include "platform/runtime/behaviour.h"

class BoosterEfect : public engine::Behaviour {
public:
    float maxZscale = 1;  // authored per booster
    float speed = 0;      // authored per booster: stretch per second of step time
    float zScale = 1;
    engine::ParticleSystem* particle = nullptr;  // optional

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
};
