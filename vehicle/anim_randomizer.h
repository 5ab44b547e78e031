// AnimRandomizer: holds an animator back for a random 0 to 2 s (scaled) so
// that several animated figures do not move in lockstep.
#pragma once

#include "platform/render/animator.h"
#include "platform/runtime/behaviour.h"

class AnimRandomizer : public engine::Behaviour {
public:
    engine::Animator* Animator = nullptr;  // the one on this object

    static constexpr float maxDelay = 2;

    void Start() override;
    void EnableAnimation();
};
