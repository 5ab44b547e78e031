// The run clock. It counts physics-step time once the player has control and
// until the run ends. In LEVEL, on a timed mission, it counts down from the
// level's time and ends the run at zero: time over, or a win on a survival
// mission. Otherwise it shows the time driven.
#pragma once

#include "platform/runtime/behaviour.h"

#include <string>

class Level;
namespace engine {
class Text;
}

class Timer : public engine::Behaviour {
public:
    // The HUD's revive restarts the clock through it.
    static inline Timer* Instance = nullptr;

    engine::Text* timerLabel = nullptr;
    float time = 0;      // seconds of run time counted so far
    float tempTime = 0;  // shown: time left on a timed mission, otherwise `time`

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void resetTime();

    // "mm : ss", each part truncated: 125.7 s is "02 : 05".
    static std::string ClockText(float seconds);

    // The timer always reads the LEVEL list, whatever the mode; so do the
    // survival run's rules.
    static const Level* CurrentLevel();

private:
    void ShowTime();
};
