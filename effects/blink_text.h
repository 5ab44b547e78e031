// A blinking text label: 0.3 s shown, 0.3 s hidden, while its object is
// active (scaled time). It starts shown at every activation.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

namespace engine {
class Text;
}

class BlinkText : public engine::Behaviour {
public:
    engine::Text* flashingText = nullptr;

    void OnEnable() override;

private:
    engine::Routine Blink();
};
