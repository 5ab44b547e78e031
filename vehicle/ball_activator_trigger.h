// BallActivatorTrigger: a volume that lets go of held balls (or other props)
// when any vehicle, the player's or an opponent, drives in. One-way.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/runtime/behaviour.h"

#include <vector>

class BallActivatorTrigger : public engine::Behaviour {
public:
    std::vector<engine::Rigidbody*> ballsContainers;  // kinematic until released

    void OnTriggerEnter(engine::Collider& other) override;
};
