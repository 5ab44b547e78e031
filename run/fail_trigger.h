// On the player's vehicle: entering a fail zone offers the vehicle reset.
// A fail zone never ends the run by itself.
#pragma once

#include "platform/runtime/behaviour.h"

class FailTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
