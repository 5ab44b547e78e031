// Vehicle trial offer: which vehicle is offered, and the display stage.
#include "run/try_vehicle_controller.h"

#include "core/player_data_controller.h"
#include "platform/runtime/random.h"
#include "run/objects.h"

namespace {
// Draws tested against the record before one is taken as it comes.
constexpr int kTestedDraws = 14;
}  // namespace

// Starts with the stage off and every model hidden, so the parameterless SetVehicles only has to
// switch things on.
void TryVehicleController::Awake() {
    instance = this;
    SetActiveIfSet(Camera, false);
    SetActiveIfSet(Effects, false);
    HideAllModels();
}

void TryVehicleController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Missing player data or a number outside the list counts as not locked. Vehicle 1 reads
// CarsList[0].
bool TryVehicleController::IsLocked(int vehicleNumber) {
    auto* store = PlayerDataController::Instance;
    if (!store || !store->playerData) return false;
    const auto& cars = store->playerData->CarsList;
    if (vehicleNumber < 1 || vehicleNumber > static_cast<int>(cars.size())) return false;
    return cars[vehicleNumber - 1].isLocked;
}

bool TryVehicleController::IsToShowTryVehicle() const {
    for (int id : VehicleIDsList)
        if (IsLocked(id)) return true;
    return false;
}

void TryVehicleController::SetVehicles() {
    ShowStage();
    const int count = static_cast<int>(VehicleIDsList.size());
    if (count == 0) return;
    int a = 0;
    bool found = false;
    // Sampling with a limit keeps the loop finite even when nothing is locked. With one locked
    // vehicle among four and even draws, all 14 miss with a chance of 0.75^14, about 2%.
    for (int draw = 0; draw < kTestedDraws && !found; ++draw) {
        a = engine::Random::Range(0, count);
        found = IsLocked(VehicleIDsList[a]);
    }
    // This last draw is not tested, so it can select an unlocked vehicle.
    if (!found) a = engine::Random::Range(0, count);
    // The model list may be shorter than the id list; the vehicle is then selected without a model
    // being shown.
    if (a < static_cast<int>(VehicleObjectList.size())) SetActiveIfSet(VehicleObjectList[a], true);
    SelectedVehicle = VehicleIDsList[a];
}

// Here `id` is a 0-based index into the gift lists, not a vehicle number. An index out of range
// still lights the stage but leaves SelectedVehicle as it was.
void TryVehicleController::SetVehicles(int id) {
    HideAllModels();
    ShowStage();
    if (id < 0 || id >= static_cast<int>(UnlockVehicleIDsList.size())) return;
    if (id < static_cast<int>(UnlockVehicleObjectList.size())) SetActiveIfSet(UnlockVehicleObjectList[id], true);
    SelectedVehicle = UnlockVehicleIDsList[id];
}

void TryVehicleController::HideAllModels() {
    for (auto* o : VehicleObjectList) SetActiveIfSet(o, false);
    for (auto* o : UnlockVehicleObjectList) SetActiveIfSet(o, false);
}

void TryVehicleController::ShowStage() {
    SetActiveIfSet(Camera, true);
    SetActiveIfSet(Effects, true);
}
