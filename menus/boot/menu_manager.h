// The test scenes' menu: the back key quits, and two buttons can open the
// car and bike test tracks at once. Nothing in the game's flow calls them.
#pragma once

#include "platform/runtime/behaviour.h"

class MenuManager : public engine::Behaviour {
public:
    void Update() override;
    void playCarScene();
    void playBikeScene();
};
