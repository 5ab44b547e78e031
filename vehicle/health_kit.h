// HealthKit: a health pickup on the track. The player's vehicle takes it (the
// HUD heals by its own amount), it vanishes, and it comes back 8 s of game
// time later.
#pragma once

#include "platform/physics/collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class HealthKit : public engine::Behaviour {
public:
    engine::GameObject* Inner = nullptr;             // the visible pickup
    engine::CapsuleCollider* capCollider = nullptr;  // its trigger
    float healthToIncrease = 30;                     // not used: the HUD decides the amount

    static constexpr float reactivateAfter = 8;  // scaled seconds

    void OnTriggerEnter(engine::Collider& other) override;
    // Brings the pickup back.
    void Reactive();
};
