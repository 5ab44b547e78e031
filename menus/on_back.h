// A back-key behaviour for screens outside the navigator: its `back` object
// is hidden when it is shown, and the back key ends the game.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class OnBack : public engine::Behaviour {
public:
    engine::GameObject* back = nullptr;

    void OnEnable() override;
    void Update() override;
};
