// Garage: showing the selected vehicle, browsing with the departure drive,
// the buttons, prices and bars, and the purchases.
#include "menus/vehicle_menu_manager.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"
#include "menus/main_menu_manager.h"
#include "menus/services_bridge.h"
#include "platform/render/animator.h"
#include "platform/runtime/time.h"

#include <cctype>
#include <string>

namespace {

void Show(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The model's animator plays its entrance once enabled.
void EnableAnimatorOf(engine::GameObject* model) {
    if (!model) return;
    if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

// One more upgrade adds 10 % of the current value.
float Upgraded(float v) { return v + v * 10 / 100; }

void FillBars(const std::vector<engine::Image*>& bars, float v, float max) {
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i]) bars[i]->fillAmount = (i == 1 ? v : Upgraded(v)) / max;
}

}  // namespace

std::string VehicleName(const std::vector<std::string>& names, int car) {
    const size_t index = static_cast<size_t>(car - 1);
    std::string name = car >= 1 && index < names.size() && !names[index].empty() ? names[index]
                                                                                  : "Vehicle " + std::to_string(car);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // like the captions
    return name;
}

engine::GameObject* VehicleMenuManager::Model(int car) const {
    const size_t index = static_cast<size_t>(car - 1);
    return car >= 1 && index < GarageCars.size() ? GarageCars[index] : nullptr;
}

PlayerCar& VehicleMenuManager::Car() const {
    return playerData->CarsList.at(static_cast<size_t>(currentCar - 1));
}

void VehicleMenuManager::OnEnable() {
    isMoveAble = true;
    playerData = PlayerDataController::Instance->playerData.get();
    currentCar = playerData->CurrentSelectedVehicle;
    EnableAnimatorOf(Model(currentCar));
    Show(Model(currentCar), true);
    refreshContent();
}

void VehicleMenuManager::OnDisable() {
    // A model still driving off when the player leaves would stay frozen on
    // the way behind the other menus; it is parked at once instead.
    if (move) FinishDeparture();
    if (engine::GameObject* model = Model(currentCar)) {
        if (target) model->transform.SetPosition(target->transform.position());
        model->SetActive(false);
    }
}

void VehicleMenuManager::Update() {
    if (!move) return;
    engine::GameObject* departing = Model(previousCar);
    if (!departing || !target) {
        FinishDeparture();
        return;
    }
    const engine::Vec3 goal = target->transform.position();
    if (engine::Vec3::Distance(departing->transform.position(), goal) < 2 && !isReset) {
        FinishDeparture();
        return;
    }
    departing->transform.SetPosition(
        engine::Vec3::MoveTowards(departing->transform.position(), goal, speed * engine::Time::deltaTime));
}

void VehicleMenuManager::FinishDeparture() {
    move = false;
    isReset = true;
    if (engine::GameObject* departing = Model(previousCar)) {
        departing->transform.SetPosition(kParkingPosition);
        departing->SetActive(false);
    }
    Show(Model(currentCar), true);
    EnableAnimatorOf(Model(currentCar));
}

void VehicleMenuManager::loadNextCar() { Browse(currentCar == maxCars ? minCars : currentCar + 1); }

void VehicleMenuManager::loadPreviousCar() { Browse(currentCar == minCars ? maxCars : currentCar - 1); }

void VehicleMenuManager::Browse(int next) {
    if (!isMoveAble) return;
    isMoveAble = false;
    Invoke(&VehicleMenuManager::makeMoveAble, 1.5f);
    previousCar = currentCar;
    currentCar = next;
    playerData->CurrentSelectedVehicle = currentCar;  // saved with the next save
    isReset = false;
    move = true;
    // The new vehicle's figures show at once, before its model comes in.
    refreshContent();
}

void VehicleMenuManager::makeMoveAble() { isMoveAble = true; }

void VehicleMenuManager::refreshContent() {
    const PlayerCar& car = Car();
    Show(BuyButton, car.isLocked);
    Show(UpgradeButton, !car.isLocked && !car.isFullyUpgraded);
    Show(FullyUpgradedButton, !car.isLocked && car.isFullyUpgraded);
    Show(carLock, car.isLocked);
    if (BuyPrice) BuyPrice->text = GoldText(car.UnlockPrice);
    if (UpgradePrice) UpgradePrice->text = CashText(car.UpgradePrice);
    if (PlayerCashText) PlayerCashText->text = std::to_string(playerData->PlayerCash);
    if (vehicleName) vehicleName->text = VehicleName(VehicleNames, currentCar);
    if (upgradeLevelText)
        upgradeLevelText->text = "UPGRADE " + std::to_string(car.UpgradeLevel) + "/" + std::to_string(kMaxUpgradeLevel);
    FillBars(SpeedBars, car.Speed, MAX_SPEED);
    FillBars(AccBars, car.Acceleration, MAX_ACC);
    FillBars(CtrlBars, car.Control, MAX_CTRL);
    FillBars(N2oBars, car.N2O, MAX_N2O);
}

// The navigator's popup gate checked the gold when the popup opened; the
// balance is checked again here, where it is charged, so a purchase that is
// no longer possible (already bought, gold spent since) charges nothing.
void VehicleMenuManager::Unlock() {
    PlayerCar& car = Car();
    if (!car.isLocked || playerData->PlayerGold < car.UnlockPrice) return;
    playerData->PlayerGold = AddToBalance(playerData->PlayerGold, -int64_t{car.UnlockPrice});
    car.isLocked = false;
    PlayerDataController::Instance->Save();
    if (menuManger) menuManger->RefreshData();
    refreshContent();
    MenuServices::Report("Unlock", {{"CarId", std::to_string(car.ID)}});
}

// Every upgrade costs the same and adds 10 % to each statistic, so upgrades
// compound. The cash is checked where it is charged, as for buying.
void VehicleMenuManager::upgrade() {
    PlayerCar& car = Car();
    if (car.isLocked || car.isFullyUpgraded || playerData->PlayerCash < car.UpgradePrice) return;
    playerData->PlayerCash = AddToBalance(playerData->PlayerCash, -int64_t{car.UpgradePrice});
    car.UpgradeLevel += 1;
    car.Speed = Upgraded(car.Speed);
    car.Acceleration = Upgraded(car.Acceleration);
    car.Control = Upgraded(car.Control);
    car.N2O = Upgraded(car.N2O);
    if (car.UpgradeLevel >= kMaxUpgradeLevel) car.isFullyUpgraded = true;
    PlayerDataController::Instance->Save();
    if (menuManger) menuManger->RefreshData();
    refreshContent();
    MenuServices::Report("Upgrade", {{"CarId", std::to_string(car.ID)}});
}

void VehicleMenuManager::ShowRewardedAdd() {
    if (MenuAdsService* ads = MenuServices::Ads()) {
        ads->SetRewardFlags(false, false, false);
        ads->ShowRewardedAdd();
    }
    MenuServices::Report("ShowRewardedAdd", {{"Positon", "Garage"}});
}
