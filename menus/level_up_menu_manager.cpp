// Rank-up popup: the figures shown, and the claim.
#include "menus/level_up_menu_manager.h"

#include "core/player_data_controller.h"

#include <string>

void LevelUpMenuManager::OnEnable() {
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    if (requiredCoins) requiredCoins->text = std::to_string(Reward);
    if (rankText) rankText->text = std::to_string(r.Rank + 1);
}

// The navigator's gold labels pick the new balance up at their next refresh.
void LevelUpMenuManager::giveReward() {
    PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    r.PlayerGold = AddToBalance(r.PlayerGold, Reward);
    r.Rank = AddToBalance(r.Rank, 1);
    PlayerDataController::Instance->Save();
}
