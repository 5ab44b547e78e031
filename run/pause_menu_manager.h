// The pause menu of a run: activating it freezes the game (time scale 0.001),
// mutes it and asks for the pause interstitial; its buttons resume, restart
// the run or quit to the menus.
#pragma once

#include "platform/runtime/behaviour.h"

class PauseMenuManager : public engine::Behaviour {
public:
    void OnEnable() override;

    void Resume();
    void Continue();  // quit to the menus, which open on the garage
    void Retry();

private:
    static void ShowLoading();
};
