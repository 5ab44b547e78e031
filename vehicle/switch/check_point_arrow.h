// Helper: the 3D arrow that points the player to the next checkpoint. It
// keeps upright, turns toward the checkpoint and hides for the rest of the
// run once it has come within `DistanceToHide`; outside a course run (free
// drive, or once the run is over) it switches itself off.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class Helper : public engine::Behaviour {
public:
    engine::GameObject* Target = nullptr;  // the checkpoint being pointed at
    float DistanceToHide = 0;              // authored, metres
    bool Started = false;                  // authored, not used

    void Update() override;
};
