// An auto-scrolling strip: from the far end it steps back by a tenth every
// four frames until it reaches the start; hiding it returns it to the far end.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

namespace engine {
class Scrollbar;
}

class AutoScroll : public engine::Behaviour {
public:
    engine::Scrollbar* horzontalbar = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Scroll();
};
