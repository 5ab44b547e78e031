// The splash scene's only behaviour: 3 s (scaled) after the game opens, the
// menu scene "UIScene" is loaded in the background.
#pragma once

#include "platform/runtime/behaviour.h"

class Splash : public engine::Behaviour {
public:
    void Start() override;
    void LoadScene();
};
