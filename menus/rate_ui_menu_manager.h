// The two-step rate prompt of the results screen: first "do you enjoy the
// game?", then the request for a rating. Once rated or declined for good it
// is not shown again.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class RateUIMenuManager : public engine::Behaviour {
public:
    engine::GameObject* UI1 = nullptr;  // asks whether the player enjoys the game
    engine::GameObject* UI2 = nullptr;  // asks for a rating

    void OnEnable() override;
    void enjoyingGame();
    void closeRateUs();
    void RateUSURL();
    void NeverShoRateUS();
};
