// The autopilot inside a real gameplay scene: once the player's vehicle is
// spawned it is handed the vehicle, the driven level's drive line, the course
// controller's next target and the vehicle manager's reset; it stops
// pressing buttons when the run is over. A switch zone's new vehicle is
// handed over in the frame it appears.
#pragma once

#include "platform/runtime/behaviour.h"

namespace content {
class Autopilot;
}
namespace engine {
class GameObject;
}

namespace gameplay {

class AutopilotHookup : public engine::Behaviour {
public:
    content::Autopilot* pilot = nullptr;
    void Update() override;
    void LateUpdate() override;

private:
    engine::GameObject* driven_ = nullptr;  // compared by address only
};

}  // namespace gameplay
