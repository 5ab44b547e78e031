// Environment unlock popup: its price label.
#include "menus/environment_popup_manager.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

// Keeps a pointer to the record and prices its current environment, numbered from 1: environment 2
// reads entry 1, and a number outside the list leaves the label unchanged.
void EnvironmentPopupManager::OnEnable() {
    playerData = PlayerDataController::Instance->playerData.get();
    const size_t entry = static_cast<size_t>(playerData->CurrentEnvironment - 1);
    if (requiredCoins && playerData->CurrentEnvironment >= 1 && entry < playerData->envioronmentList.size())
        requiredCoins->text = GoldText(playerData->envioronmentList[entry].UnlockPrice);
}
