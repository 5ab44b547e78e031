// Reward popup: the figure shown and the claim.
#include "menus/congrats_popup.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

void CongratsPopup::OnEnable() {
    isRewardGiven = false;
    if (requiredCoins) requiredCoins->text = GoldText(Reward);
}

// One video, one reward: the popup pays once each time it is shown. The
// navigator's gold labels show the new balance at their next refresh.
void CongratsPopup::giveReward() {
    if (isRewardGiven) return;
    isRewardGiven = true;
    int& gold = PlayerDataController::Instance->playerData->PlayerGold;
    gold = AddToBalance(gold, Reward);
    PlayerDataController::Instance->Save();
}
