// Hard knocks cost the player health: a crash into something at speed, or
// coming down on the roof; on a survival run, whose whole task is to stay on
// the track, so does falling off it. `CrashDamage` sits on the player's vehicle and
// judges its chassis contacts; `CrashDamageRules` sits on the level and makes
// sure whatever vehicle the player drives (a switch zone may hand over
// another) carries one. Each knock is one hit of the HUD's `doDamage`.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

namespace engine {
class Collider;
struct Collision;
}

class CrashDamage final : public engine::Behaviour {
public:
    // Closing speed along the contact normal above which a contact is a
    // crash, m/s (about 50 km/h); the wheels' suspension takes landings that
    // come down on them, so clean driving never reaches it.
    float hardImpactSpeed = 14;
    // Scaled seconds after a hit in which the same crash cannot hit again.
    float graceSeconds = 1;
    // Scaled seconds the car must stay on its wheels before another landing
    // on the roof counts: a roll down the road is one crash, not one per turn.
    float rearmSeconds = 2;
    // Speed (m/s) at which the roof must meet the ground to count.
    float roofSpeed = 6;

    int hits = 0;  // this run

    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionStay(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool Live() const;
    void Hit();
    void RoofCheck(const engine::Collision& collision);
    float ClosingSpeed(const engine::Collision& collision) const;

    float lastHit_ = -1e9f;
    bool roofArmed_ = true;  // set again once the car has been back on its wheels a while
    float uprightFor_ = 0;
    engine::Vec3 before_;  // the car's velocity going into the physics step
};

class CrashDamageRules : public engine::Behaviour {
public:
    void FixedUpdate() override;
};
