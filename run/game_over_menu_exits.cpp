// Results screen exits: retry with the vehicle gift, next level, level skip,
// back to the menus, the vehicle trial and the rate prompt.
#include "run/game_over_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "platform/io/device/open_address.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "run/hud_menu_manager.h"
#include "core/mode_progress.h"
#include "run/objects.h"
#include "run/run_names.h"
#include "run/try_vehicle_controller.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/tavik_analysis_manager.h"

#include <algorithm>

namespace {

struct VehicleGift {
    int vehicle;       // entry of the record's CarsList, 0-based
    int displayEntry;  // entry of the trial controller's gift lists
};

// The vehicle handed out when the player leaves towards these levels.
const VehicleGift* GiftFor(int level) {
    static const VehicleGift gifts[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
    switch (level) {
        case 3: case 4: return &gifts[0];
        case 6: case 7: return &gifts[1];
        case 9: case 10: return &gifts[2];
        case 12: case 13: return &gifts[3];
        default: return nullptr;
    }
}

PlayerDataSerializeable* Record() {
    auto* store = PlayerDataController::Instance;
    return store ? store->playerData.get() : nullptr;
}

void SaveRecord() {
    if (PlayerDataController::Instance) PlayerDataController::Instance->Save();
}

}  // namespace

void GameOverMenuManager::Retry() {
    if (isCarLockedChecked || TryVehicleController::LevelsCount > 0 || !GiveVehicleGift()) {
        LoadCurrentEnvironment();
        return;
    }
    // A vehicle was just given: stay for its announcement; the next press leaves.
    isCarLockedChecked = true;
}

bool GameOverMenuManager::GiveVehicleGift() {
    PlayerDataSerializeable* r = Record();
    const VehicleGift* gift = GiftFor(MConstants::CurrentLevelNumber);
    if (!r || !gift || gift->vehicle >= static_cast<int>(r->CarsList.size())) return false;
    PlayerCar& car = r->CarsList[gift->vehicle];
    if (!car.isLocked) return false;
    car.isLocked = false;
    if (TryVehicleController::instance) TryVehicleController::instance->SetVehicles(gift->displayEntry);
    SetActiveIfSet(VehicleUnlockMenu, true);
    SetActiveIfSet(VehicleMenu, false);
    SaveRecord();
    if (AdsManager::instance) AdsManager::instance->ShowHideNativeAd(false);
    return true;
}

void GameOverMenuManager::LoadCurrentEnvironment() {
    PlayerDataSerializeable* r = Record();
    const std::string scene = r ? GameplaySceneOf(r->CurrentEnvironment) : MConstants::Env_1;
    if (scene.empty()) return;
    if (HudMenuManager::instance) SetActiveIfSet(HudMenuManager::instance->loading, true);
    engine::SceneManager::LoadSceneAsync(scene);
}

void GameOverMenuManager::NextLevel() {
    const int n = MConstants::CurrentLevelNumber;
    if (n == 25) {
        if (modeName) modeName->text = ModeTitle(MConstants::CurrentGameMode);
        SetActiveIfSet(ModeCompleteUI, true);
        // The banner stays with the next-level button under it: the bonus of
        // finishing the ladder is paid on the first press only.
        if (isModeBonusPaid) return;
        isModeBonusPaid = true;
        if (PlayerDataSerializeable* r = Record()) {
            r->PlayerGold = AddToBalance(r->PlayerGold, 1000);
            r->PlayerCash = AddToBalance(r->PlayerCash, 1000);
            SaveRecord();
        }
        return;
    }
    if (n < MConstants::MAX_LEVELS) MConstants::CurrentLevelNumber = n + 1;
    Retry();
}

void GameOverMenuManager::skipButtonClick() { SetActiveIfSet(SkipUI, true); }

void GameOverMenuManager::skipLevelNoClick() { SetActiveIfSet(SkipUI, false); }

void GameOverMenuManager::skipLevelYesClick() {
    SetActiveIfSet(SkipUI, false);
    PlayerDataSerializeable* r = Record();
    // The skip was offered with 500 gold or more; the gold is checked again
    // where it is charged, so the balance never goes below 0.
    if (r && r->PlayerGold < 500) return;
    if (r) {
        r->PlayerGold = AddToBalance(r->PlayerGold, -500);
        SaveRecord();
        if (ModeProgress progress = ProgressOf(*r, MConstants::CurrentGameMode)) {
            if (MConstants::CurrentLevelNumber == *progress.lastUnlocked) {
                *progress.lastUnlocked = LevelAfter(*progress.lastUnlocked);
                *progress.selected = LevelAfter(*progress.selected);
            }
            MConstants::CurrentLevelNumber = LadderLevel(*progress.selected);
        }
    }
    Retry();
}

void GameOverMenuManager::Continue() {
    if (HudMenuManager::instance) SetActiveIfSet(HudMenuManager::instance->loading, true);
    MainMenuManager::isGoToGrage = true;
    engine::SceneManager::LoadSceneAsync("UIScene");
}

void GameOverMenuManager::OnDriveNow() {
    if (PlayerDataSerializeable* r = Record()) r->CurrentSelectedVehicle = TryVehicleController::SelectedVehicle;
    Retry();
}

void GameOverMenuManager::ShowRewardedAdForVehicle() {
    AdsManager::RequestTryVehicleReward();
    if (AdsManager::instance) AdsManager::instance->ShowRewardedAdd();
}

void GameOverMenuManager::OnTryNewVehicleSucces() {
    TryVehicleController::LevelsCount = 2;
    if (MConstants::CurrentLevelNumber < MConstants::MAX_LEVELS && MConstants::isPlayerWin)
        MConstants::CurrentLevelNumber += 1;
    Retry();
    if (TavikAnalysisManager::Instance) TavikAnalysisManager::Instance->AdAnalysis("VEHICLE_REWARD");
}

void GameOverMenuManager::closeRateUs() { SetActiveIfSet(RateUsUI, false); }

void GameOverMenuManager::RateUSURL() {
    SetActiveIfSet(RateUsUI, false);
    if (PlayerDataSerializeable* r = Record()) r->isRateUSDone = true;
    engine::OpenURL(MConstants::RATE_US);
}

void GameOverMenuManager::NeverShoRateUS() {
    SetActiveIfSet(RateUsUI, false);
    if (PlayerDataSerializeable* r = Record()) r->isRateUSDone = true;
}
