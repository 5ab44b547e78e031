// Reward popup: the figure shown and the claim.
#include "menus/congrats_popup.h"

#include "core/player_data_controller.h"

#include <string>

void CongratsPopup::OnEnable() {
    if (requiredCoins) requiredCoins->text = std::to_string(Reward);
}

// The navigator's gold labels show the new balance at their next refresh.
void CongratsPopup::giveReward() {
    int& gold = PlayerDataController::Instance->playerData->PlayerGold;
    gold = AddToBalance(gold, Reward);
    PlayerDataController::Instance->Save();
}
