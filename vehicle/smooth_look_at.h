// SmoothLookAt: turns its object towards a target after every frame's
// updates, easing in at `damping` per second (the ramp cameras use it).
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

class SmoothLookAt : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float damping = 6;
    bool smooth = true;  // off: snaps to the target at once

    void LateUpdate() override;
};
