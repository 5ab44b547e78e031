// The reward popup (CONGRATS_POPUP) after a completed free-gold video: shows
// the reward and pays it when claimed.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class CongratsPopup : public engine::Behaviour {
public:
    int Reward = 50;  // gold, authored
    engine::Text* requiredCoins = nullptr;
    bool isRewardGiven = false;  // claimed since the popup was last shown

    void OnEnable() override;
    void giveReward();
};
