// A checkpoint of the course, or its finish point. Passing an ordinary
// checkpoint arms the next one, moves the direction arrow and the reset point
// forward and switches this one off. Reaching the finish ends the run: a win,
// or in a race a loss when opponents got there first (each opponent collider
// entering the finish before the player counts one arrival).
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/event.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/routine.h"

namespace engine {
class VehicleController;
}

class CheckPoint : public engine::Behaviour {
public:
    // Ordinary checkpoint: the next one. Finish point: its win effect.
    engine::GameObject* nextPoint = nullptr;
    bool isFinishPoint = false;
    bool isStartPoint = false;
    // Where the arrow points while this one is next, and the reset point once passed.
    engine::GameObject* target = nullptr;

    // The finish has reached its braking step; the in-air assist stands down.
    static inline bool isLevelComplete = false;
    // The player passed an ordinary checkpoint (the HUD's pop-up listens).
    static inline engine::Event OnCheckPointGetEvent;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ShowLevelCompleteWithDelay();
    void HideWinEffect();
    // Bindable; nothing in the run calls it.
    void SlowMotion();

private:
    void PassCheckPoint();
    void ReachFinish(engine::VehicleController& car);
    // The car slides sideways to a stop once it is back on the ground.
    engine::Routine Drift(engine::VehicleController* car);
};
