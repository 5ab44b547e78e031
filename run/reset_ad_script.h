// The revive countdown panel: counts 4, 3, 2, 1, 0 one step per second of
// scaled time with the native advert up, then hides itself.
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
