// HazardProp: the part of a hazard that hurts. When the player's vehicle
// drives into its trigger it costs one hit of health (the HUD's `doDamage`),
// knocks the car away from it and takes some of its speed; a one-shot hazard
// (the fuel drums) blows up instead and is gone. Opponents pass untouched:
// the hazards are the player's problem.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <vector>

namespace engine {
class Collider;
}

class HazardProp : public engine::Behaviour {
public:
    float knock = 3;         // m/s given to the car away from the hazard, level with the road
    float lift = 1.5f;       // m/s upwards
    float speedKept = 0.85f; // share of the car's velocity left after the knock
    float graceSeconds = 1.5f;  // scaled: one pass through is one hit
    bool oneShot = false;
    // One-shot hazards: the parts that vanish and the blast that goes off.
    std::vector<engine::GameObject*> parts;
    engine::GameObject* blast = nullptr;

    int hits = 0;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    float lastHit_ = -1e9f;
    bool spent_ = false;
};
