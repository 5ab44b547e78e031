// A star pick-up on the course. Every star resets the run's count at scene
// start; each entry of a player collider counts one star, so two colliders of
// the same vehicle within the star's last second count two.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class StarsCheckPoint : public engine::Behaviour {
public:
    // Stars collected in this run; the results screen keeps the best count.
    static inline int starsCounter = 0;

    engine::GameObject* effectPosition = nullptr;  // shown on pick-up
    engine::GameObject* starModel = nullptr;       // the visible star

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void HideObject();
};
