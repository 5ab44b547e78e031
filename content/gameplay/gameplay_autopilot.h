// The autopilot inside a real gameplay scene: once the player's vehicle is
// spawned it is handed the vehicle, the driven level's drive line, the course
// controller's next target and the vehicle manager's reset; it stops
// pressing buttons when the run is over.
#pragma once

#include "platform/runtime/behaviour.h"

namespace content {
class Autopilot;
}

namespace gameplay {

class AutopilotHookup : public engine::Behaviour {
public:
    content::Autopilot* pilot = nullptr;
    void Update() override;
};

}  // namespace gameplay
