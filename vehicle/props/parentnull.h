// parentnull: lifts its object out of its parent at creation, keeping its
// world pose, so it no longer moves with what it was authored under.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class parentnull : public engine::Behaviour {
public:
    void Awake() override { gameObject()->SetParent(nullptr, true); }
};
