// The environment selection screen, between mode and level selection for the
// stunt, race, challenge and mega-ramp modes: the chosen button's sky id goes
// into the run state and level selection opens. A locked environment's
// overlay catches the tap and offers the unlock for gold.
#pragma once

#include "platform/runtime/behaviour.h"

class MainMenuManager;

class EnviornmentSelectionMenu : public engine::Behaviour {
public:
    MainMenuManager* menuManger = nullptr;

    void SelectEnviornMent(int id);
    // Bound to a locked environment's overlay: the environment becomes the one
    // the unlock popup acts on, and the popup opens when the gold suffices;
    // otherwise the out-of-cash popup shows the missing gold.
    void SelectLockedEnviornment(int EnvironmentId);
    void UnlockEnviornment();
};
