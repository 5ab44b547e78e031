// A gate of a lap race. The checker gate validates a crossing and removes its
// hurdle; the counting gate turns a validated crossing into a lap, and ends
// the race for the player after the last lap. The opponents' laps are counted
// by the same gates, to know how many finished before the player.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class FinishPointMechanism : public engine::Behaviour {
public:
    bool isfinishLineCorectChecker = false;  // this gate validates a crossing
    engine::GameObject* hurdle = nullptr;    // removed by a valid crossing

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayerCrossed();
    void OpponentCrossed(engine::Collider& other);
};
