// Off-road garage: showing and browsing the models in place, the buy button,
// the statistic bars with their percentages, and buying.
#include "menus/vehicle_menu_manager_off_road.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"
#include "menus/main_menu_manager.h"
#include "menus/orbit_camera.h"
#include "menus/services_bridge.h"
#include "menus/vehicle_menu_manager.h"

#include <cstdio>
#include <string>

namespace {

// Shows one garage model at a time and keeps the buy button, the statistics and the player record
// in step with it. OnEnable has to run first: it fetches playerData and sets maxCars from the
// model list. Both load methods then go through Browse, which swaps the models and calls
// refreshContent, while Unlock charges gold, saves and refreshes. Entering and leaving the screen
// both go back to vehicle 1 when the selected one is locked.
void Show(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A percentage with its fraction, as a float prints: at most 7 significant
// digits and no trailing zeros ("45.4 %", "50 %").
std::string FloatPercent(float fill) {
    // Seven significant digits, a sign and an exponent fit easily in 32 characters.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(fill * 100.0f));
    return std::string(buffer) + " %";
}

}  // namespace

// Vehicle numbers start at 1. A number outside the model list gives null, which Show accepts.
engine::GameObject* VehicleMenuManagerOffRoad::Model(int car) const {
    const size_t index = static_cast<size_t>(car - 1);
    return car >= 1 && index < GarageCars.size() ? GarageCars[index] : nullptr;
}

// Needs playerData and a record for currentCar; unlike Model it has no null to return.
PlayerCar& VehicleMenuManagerOffRoad::Car() const {
    return playerData->CarsList.at(static_cast<size_t>(currentCar - 1));
}

void VehicleMenuManagerOffRoad::HideAllModels() {
    for (engine::GameObject* model : GarageCars) Show(model, false);
}

// Changes the screen's number and the record together, without saving. Vehicle 1 is the fallback,
// and its own lock is not looked at.
void VehicleMenuManagerOffRoad::KeepOwnedVehicleSelected() {
    if (Car().isLocked) {
        currentCar = 1;
        playerData->CurrentSelectedVehicle = 1;
    }
}

void VehicleMenuManagerOffRoad::OnEnable() {
    playerData = PlayerDataController::Instance->playerData.get();
    maxCars = static_cast<int>(GarageCars.size());
    currentCar = playerData->CurrentSelectedVehicle;
    // Hiding comes first so that one model at most is on show. The lock check must precede the
    // last two steps, or a locked vehicle would be displayed.
    HideAllModels();
    KeepOwnedVehicleSelected();
    Show(Model(currentCar), true);
    refreshContent();
    if (garageOrbitCamera) garageOrbitCamera->SetEnabled(true);
    Show(freeGold, true);
}

void VehicleMenuManagerOffRoad::OnDisable() {
    if (garageOrbitCamera) garageOrbitCamera->SetEnabled(false);
    HideAllModels();
    // Browsing may have left a locked vehicle in the record, so this runs before the model to keep
    // on show is picked.
    KeepOwnedVehicleSelected();
    // An owned vehicle stays on show behind the other menus.
    Show(Model(currentCar), true);
}

void VehicleMenuManagerOffRoad::loadNextCar() {
    // With 3 models, 3 wraps to 1. The >= also brings a recorded number above the model count back
    // to 1.
    Browse(currentCar >= maxCars ? minCars : currentCar + 1, 0.25f);
}

void VehicleMenuManagerOffRoad::loadPreviousCar() {
    Browse(currentCar <= minCars ? maxCars : currentCar - 1, 0.2f);
}

// Calls made while the lock runs are dropped, not queued. The record follows every step, even onto
// a locked vehicle; KeepOwnedVehicleSelected corrects that later.
void VehicleMenuManagerOffRoad::Browse(int next, float lockSeconds) {
    if (!isMoveAble) return;
    isMoveAble = false;
    Invoke(&VehicleMenuManagerOffRoad::makeMoveAble, lockSeconds);
    previousCar = currentCar;
    currentCar = next;
    // Hide before show: with a single model, next equals the current number, and the opposite
    // order would leave it hidden.
    Show(Model(previousCar), false);
    if (engine::GameObject* model = Model(currentCar)) {
        model->SetActive(true);
        model->transform.SetPosition(model->transform.position() + engine::Vec3{0, 0.2f, 0});
    }
    playerData->CurrentSelectedVehicle = currentCar;  // saved with the next save
    refreshContent();
}

void VehicleMenuManagerOffRoad::makeMoveAble() { isMoveAble = true; }

void VehicleMenuManagerOffRoad::refreshContent() {
    const PlayerCar& car = Car();
    Show(BuyButton, car.isLocked);
    Show(carLock, car.isLocked);
    if (BuyPrice) BuyPrice->text = GoldText(car.UnlockPrice);
    if (vehicleName) vehicleName->text = VehicleName(VehicleNames, currentCar);

    // A speed of 100 gives 100 / 220 = 0.4545, shown as "45 %" because the cast cuts off the
    // fraction.
    const float speedFill = car.Speed / MAX_SPEED;
    if (SpeedBars) SpeedBars->fillAmount = speedFill;
    // The speed figure drops its fraction; the other two keep it.
    if (speedPercentage) speedPercentage->text = std::to_string(static_cast<int>(speedFill * 100.0f)) + " %";

    const float accFill = car.Acceleration / MAX_ACC;
    if (AccBars) AccBars->fillAmount = accFill;
    if (accelerationPercentage) accelerationPercentage->text = FloatPercent(accFill);

    const float ctrlFill = car.Control / MAX_CTRL;
    if (CtrlBars) CtrlBars->fillAmount = ctrlFill;
    if (controlPercentage) controlPercentage->text = FloatPercent(ctrlFill);
}

// The gold is checked where it is charged: a vehicle already bought, or gold
// spent since the popup opened, charges nothing.
void VehicleMenuManagerOffRoad::Unlock() {
    // A reference into the record, so clearing isLocked below is part of what Save writes.
    PlayerCar& car = Car();
    if (!car.isLocked || playerData->PlayerGold < car.UnlockPrice) return;
    // The price is widened before the minus sign, so the negation is done in 64 bits. Charge and
    // unlock both come before Save, so the two are stored together.
    playerData->PlayerGold = AddToBalance(playerData->PlayerGold, -int64_t{car.UnlockPrice});
    car.isLocked = false;
    PlayerDataController::Instance->Save();
    if (menuManger) menuManger->RefreshData();
    refreshContent();
    MenuServices::Report("Unlock", {{"CarId", std::to_string(car.ID)}});
}

void VehicleMenuManagerOffRoad::ShowRewardedAdd() {
    if (MenuAdsService* ads = MenuServices::Ads()) {
        ads->SetRewardFlags(false, false, false);
        ads->ShowRewardedAdd();
    }
    // Reported even when there is no advert service to show a video.
    MenuServices::Report("ShowRewardedAdd", {{"Positon", "Garage"}});
}
