// The rank-up reward popup (LEVEL_UP): shows the reward and the new rank,
// and pays the reward when claimed.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class LevelUpMenuManager : public engine::Behaviour {
public:
    int Reward = 50;  // gold, authored
    engine::Text* requiredCoins = nullptr;
    engine::Text* rankText = nullptr;
    bool isRewardGiven = false;  // claimed since the popup was last shown

    void OnEnable() override;
    void giveReward();
};
