// The back key (Escape on a desktop) in a run: it does what the pause button
// does while that button is on the screen, and resumes from the pause menu.
// Before the start, after the end of the run and under its other screens it
// does nothing.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class PauseMenuManager;

class PauseKey : public engine::Behaviour {
public:
    engine::GameObject* pauseButton = nullptr;
    PauseMenuManager* pauseMenu = nullptr;

    void Update() override;
};
