// Rank-up popup: the figures shown, and the claim.
#include "menus/level_up_menu_manager.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

void LevelUpMenuManager::OnEnable() {
    isRewardGiven = false;
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    if (requiredCoins) requiredCoins->text = GoldText(Reward);
    if (rankText) rankText->text = std::to_string(r.Rank + 1);
}

// One rank-up, one reward: the popup pays once each time it is shown. The
// navigator's gold labels pick the new balance up at their next refresh.
void LevelUpMenuManager::giveReward() {
    if (isRewardGiven) return;
    isRewardGiven = true;
    PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    r.PlayerGold = AddToBalance(r.PlayerGold, Reward);
    r.Rank = AddToBalance(r.Rank, 1);
    PlayerDataController::Instance->Save();
}
