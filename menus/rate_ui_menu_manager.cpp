// Rate prompt: its two steps and its three ways out. The "done" mark is kept
// in memory and reaches the save file with the next save.
#include "menus/rate_ui_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/io/device/open_address.h"

void RateUIMenuManager::OnEnable() {
    if (UI1) UI1->SetActive(true);
    if (UI2) UI2->SetActive(false);
}

void RateUIMenuManager::enjoyingGame() {
    if (UI1) UI1->SetActive(false);
    if (UI2) UI2->SetActive(true);
}

void RateUIMenuManager::closeRateUs() { gameObject()->SetActive(false); }

void RateUIMenuManager::RateUSURL() {
    gameObject()->SetActive(false);
    engine::OpenURL(MConstants::RATE_US);
    if (PlayerDataController::Instance) PlayerDataController::Instance->playerData->isRateUSDone = true;
}

void RateUIMenuManager::NeverShoRateUS() {
    gameObject()->SetActive(false);
    if (PlayerDataController::Instance) PlayerDataController::Instance->playerData->isRateUSDone = true;
}
