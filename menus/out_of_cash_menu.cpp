// Out-of-cash popup: the figures for the purchase that failed.
#include "menus/out_of_cash_menu.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

namespace {

// Fills the popup with price, shortage and balance each time it is shown. Two static flags pick
// the currency and the price's source, so they must be set before the popup is activated. A
// selection outside its list gives a price of 0, and so a shortage of 0.
int SelectedVehiclePrice(const PlayerDataSerializeable& r, bool upgrade) {
    // Selections count from 1: vehicle 3 reads entry 2.
    const size_t entry = static_cast<size_t>(r.CurrentSelectedVehicle - 1);
    if (r.CurrentSelectedVehicle < 1 || entry >= r.CarsList.size()) return 0;
    return upgrade ? r.CarsList[entry].UpgradePrice : r.CarsList[entry].UnlockPrice;
}

int EnvironmentPrice(const PlayerDataSerializeable& r) {
    const size_t entry = static_cast<size_t>(r.CurrentEnvironment - 1);
    if (r.CurrentEnvironment < 1 || entry >= r.envioronmentList.size()) return 0;
    return r.envioronmentList[entry].UnlockPrice;
}

}  // namespace

void OutOfCashMenu::OnEnable() {
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    int price = 0;
    int balance = 0;
    // Tested first, so isCarBuy has no effect on an upgrade and may keep an old value.
    if (isCashShort) {
        price = SelectedVehiclePrice(r, true);
        balance = r.PlayerCash;
    } else {
        price = isCarBuy ? SelectedVehiclePrice(r, false) : EnvironmentPrice(r);
        balance = r.PlayerGold;
    }
    // Every figure names its currency, and the first one is what is missing,
    // so "1500 / 1500" can never read as enough.
    std::string (*money)(int) = isCashShort ? CashText : GoldText;
    if (title) title->text = isCashShort ? "NOT ENOUGH CASH" : "NOT ENOUGH GOLD";
    if (priceText) priceText->text = money(price);
    // A price of 1500 against 1200 shows 300; a balance that covers the price shows 0, not a
    // negative figure.
    if (requiredCoins) requiredCoins->text = money(price > balance ? price - balance : 0);
    if (totalCoins) totalCoins->text = money(balance);
}
