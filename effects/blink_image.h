// A blinking image: shown for `speed` s, hidden for `speed` s, for as long as
// its object is active (scaled time). It starts shown at every activation.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

namespace engine {
class Image;
}

class BlinkImage : public engine::Behaviour {
public:
    engine::Image* flashingText = nullptr;
    float speed = 0.3f;  // seconds per half period

    void OnEnable() override;

private:
    engine::Routine Blink();
};
