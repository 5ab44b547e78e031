// The revive countdown panel: counts 4, 3, 2, 1, 0 one step per second of
// real time with the native advert up, then hides itself. Real time because
// the revive offer it sits on freezes the game at a time scale of 0.001: on
// the scaled clock the player would watch a "4" for over an hour.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

namespace engine {
class Text;
}

class ResetAdScript : public engine::Behaviour {
public:
    engine::Text* timerText = nullptr;
    int remainingTime = 5;  // set to 4 whenever the panel is shown

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown();
    void ShowRemaining();
};
