// The fail barrier of a lap race: touching it without a valid crossing ends
// the run as a loss; staying inside a while after a valid crossing removes
// the cylinder prop.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class FinishLineController : public engine::Behaviour {
public:
    static inline FinishLineController* instance = nullptr;

    bool isValidFinishLineCrossing = false;
    engine::GameObject* cylinder = nullptr;
    float enterTime = 0;  // scaled seconds, authored

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void gameOver();
};
