// Buy/upgrade confirmation: the price of the selected vehicle.
#include "menus/car_unlock_popup_menu.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

// Finds the selected vehicle by its 1-based number, so vehicle 1 reads entry 0; a number outside
// the list makes at() throw before the label changes.
void CarUnlockPopupMenu::OnEnable() {
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    const PlayerCar& car = r.CarsList.at(static_cast<size_t>(r.CurrentSelectedVehicle - 1));
    if (requiredCoins) requiredCoins->text = isUpgrade ? CashText(car.UpgradePrice) : GoldText(car.UnlockPrice);
}
