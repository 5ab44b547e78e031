// Environment selection: choosing, the locked-environment tap and the unlock.
#include "menus/enviornment_selection_menu.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "menus/out_of_cash_menu.h"
#include "menus/services_bridge.h"

#include <string>

void EnviornmentSelectionMenu::SelectEnviornMent(int id) {
    MConstants::CurrentEnvSkyID = id;
    MainMenuManager::Instance->showMenu(MenuNames::LEVEL_SELECTION);
}

void EnviornmentSelectionMenu::SelectLockedEnviornment(int EnvironmentId) {
    PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    const size_t entry = static_cast<size_t>(EnvironmentId - 1);
    if (EnvironmentId < 1 || entry >= r.envioronmentList.size()) return;
    r.CurrentEnvironment = EnvironmentId;
    // The out-of-cash popup must measure against this environment, not a
    // vehicle the player lacked gold for earlier.
    OutOfCashMenu::isCarBuy = false;
    OutOfCashMenu::isCashShort = false;
    const bool affordable = r.PlayerGold >= r.envioronmentList[entry].UnlockPrice;
    menuManger->showSubMenu(affordable ? SubMenuNames::ENV_UNLOCK_POPUP : SubMenuNames::OUT_OF_CASH);
}

void EnviornmentSelectionMenu::UnlockEnviornment() {
    PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    PlayerEnvironment& env = r.envioronmentList.at(static_cast<size_t>(r.CurrentEnvironment - 1));
    // Checked where the gold is charged: an environment already open, or gold
    // spent since the popup opened, charges nothing and opens nothing.
    if (!env.isLocked || r.PlayerGold < env.UnlockPrice) return;
    r.PlayerGold = AddToBalance(r.PlayerGold, -int64_t{env.UnlockPrice});
    env.isLocked = false;
    PlayerDataController::Instance->Save();
    menuManger->RefreshData();
    SelectEnviornMent(r.CurrentEnvironment);
    MenuServices::Report("UnlockEnviroment", {{"Enviroment", std::to_string(r.CurrentEnvironment)}});
}
