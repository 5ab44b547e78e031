// FinishConfetti: one per gameplay scene. When the player wins a run, two
// bursts of confetti shoot up around the vehicle and flutter down; when the
// win celebration's camera comes on, a shower falls in front of it too.
#pragma once

#include "platform/render/particle_system.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class FinishConfetti : public engine::Behaviour {
public:
    engine::ParticleSystem* confetti = nullptr;  // world-space flakes
    int burst = 160;                             // flakes per burst
    float secondBurstDelay = 0.5f;               // seconds of game time after the first
    float shotSpeed = 10;                        // m/s of the bursts around the vehicle
    int bursts = 0;                              // fired this run

    void Update() override;

private:
    void Burst(engine::Vec3 at, engine::Vec3 up, float speed, float radius);
    bool armed_ = false;
    bool won_ = false;
    bool showered_ = false;
    float sinceWin_ = 0;
};
