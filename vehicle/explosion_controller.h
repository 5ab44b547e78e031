// ExplosionController: blows a vehicle's parts apart at the end of a lost lap
// race. The parts fly off as free bodies, some pieces are hidden, and the
// blast effect is left behind in the world. One-way: nothing restores them.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <vector>

class ExplosionController : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> partsToExplode;   // each with a rigid body
    std::vector<engine::GameObject*> partsToDeactive;
    engine::GameObject* particle = nullptr;           // the blast effect

    static constexpr float force = 100;
    static constexpr float radius = 20;
    static constexpr float upwardsModifier = 20;

    // Offers Explode to the lap race's finish line while this is the scene's.
    void Awake() override;
    void OnDestroy() override;

    void Explode();

private:
    static inline ExplosionController* linked_ = nullptr;
};
