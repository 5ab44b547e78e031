// Keeps the on-screen driving controls (and the reset button that sits with
// them) off the screen while a screen covers the run: the results, the revive
// offer, the pause menu, the mission briefing or the loading panel. The
// controls are drawn on a canvas above the HUD's, so without this they would
// sit on top of those screens and take the touches meant for their buttons.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <vector>

class DriveControlsCover : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> covers;    // screens the controls go under
    engine::GameObject* driveControls = nullptr;  // the controls' canvas; the DriveButtons' object when unset

    // True while one of the covers is up.
    bool covered() const;

    void LateUpdate() override;
};
