// A star pick-up on the course. Every star resets the run's count at scene
// start; the first entry of a player collider takes the star and counts it.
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

private:
    bool taken_ = false;
};
