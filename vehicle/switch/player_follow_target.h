// PlayerFollowTarget: an optional follower of the player's vehicle (a light,
// a sound emitter, a marker) that keeps its object on `target`'s position
// after everything moved. The fixed switch zones hand it the new vehicle.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"

class PlayerFollowTarget : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;

    void LateUpdate() override {
        if (target) transform().SetPosition(target->position());
    }
};
