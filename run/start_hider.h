// A start-line prop that vanishes once the player's vehicle has touched it.
#pragma once

#include "platform/runtime/behaviour.h"

class StartHider : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
