// Results screen: the settlement of a run, the star reveal hand-over and the
// interstitial point. The exits (retry, next level, skip, menus, trial, gift)
// are in game_over_menu_exits.cpp.
#include "run/game_over_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/runtime/random.h"
#include "platform/ui/text.h"
#include "core/mode_progress.h"
#include "run/objects.h"
#include "run/run_names.h"
#include "run/stars_check_point.h"
#include "run/try_vehicle_controller.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/level_event_name.h"
#include "services/analytics/platform_analytics_script.h"

#include <string>

namespace {

// Race place as the win view writes it: 1st, 2nd, 3rd, 4rd...
std::string Ordinal(int place) {
    std::string s = std::to_string(place);
    if (place == 1) return s + "st";
    if (place == 2) return s + "nd";
    return s + "rd";
}

void SetText(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

void GameOverMenuManager::Awake() {
    instance = this;
    // A completed trial video comes back here through the ad policy.
    if (AdsManager::instance)
        AdsManager::instance->screens.OnTryNewVehicleSucces.Bind(this, &GameOverMenuManager::OnTryNewVehicleSucces);
}

void GameOverMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameOverMenuManager::OnEnable() {
    const GAME_MODES m = MConstants::CurrentGameMode;
    const int n = MConstants::CurrentLevelNumber;
    const bool w = MConstants::isPlayerWin;
    const int p = MConstants::playerPosition;
    isModeBonusPaid = false;  // every finished run of level 25 earns it once

    SetActiveIfSet(positionData, false);
    SetActiveIfSet(winButtons, false);
    SetActiveIfSet(failButtons, false);
    SetActiveIfSet(failReward, true);

    if (!w && AdsManager::instance) {
        TryVehicleController* trial = TryVehicleController::instance;
        if (AdsManager::instance->isAdReady() && TryVehicleController::LevelsCount < 1 && trial &&
            trial->IsToShowTryVehicle()) {
            SetActiveIfSet(VehicleMenu, true);
            trial->SetVehicles();
        } else {
            ShowNativeAdArea();
            SetActiveIfSet(VehicleMenu, false);
        }
    }

    if (m == GAME_MODES::LEVEL && n <= 3) {
        // The first levels keep the player on the way forward.
        SetActiveIfSet(retryBtn, false);
        SetActiveIfSet(menuBtn, false);
    }

    const int cash = engine::Random::Range(500, 1000);
    engine::Random::Range(100, 150);  // drawn and unused; keeps the sequence of draws
    const int experience = engine::Random::Range(200, 300);

    int gold = 0;
    if (w) {
        SetActiveIfSet(FailUI, false);
        SetActiveIfSet(WinUI, true);
        gold = 500;
    } else {
        SetActiveIfSet(FailUI, true);
        SetActiveIfSet(WinUI, false);
        gold = m == GAME_MODES::FREE ? engine::Random::Range(20, 50) : 0;
        SetActiveIfSet(FailPositionData, false);
        if (m == GAME_MODES::MULTIPLAYER && p != 0) {
            SetActiveIfSet(FailPositionData, true);
            SetText(reasonToFail, "You Lost The Race");
            SetText(playerPosition, std::string("Your Postion : ") + (p < 2 ? "2nd" : "3rd"));
        } else {
            SetText(reasonToFail, MConstants::isTimeOver ? "Time Over!" : "You Crashed!");
        }
    }

    if (PlatformAnalyticsScript::instance)
        PlatformAnalyticsScript::instance->AddPlatformEvent(
            LevelEventName(w ? "level_complete" : "level_fail", m), {{"level_index", std::to_string(n)}});

    SetText(goldReward, std::to_string(gold));

    PlayerDataController* store = PlayerDataController::Instance;
    if (!store || !store->playerData) {
        // Nothing is paid or saved, but the buttons still have to appear.
        Invoke(&GameOverMenuManager::setStars, 1.0f);
        return;
    }
    PlayerDataSerializeable& r = *store->playerData;

    if (ModeProgress progress = ProgressOf(r, m)) {
        if (m == GAME_MODES::MULTIPLAYER) {
            SetActiveIfSet(positionData, true);
            SetActiveIfSet(failReward, false);
        }
        // The best count ever collected is kept, on wins and losses alike.
        const int entry = *progress.selected > 0 ? *progress.selected - 1 : -1;
        const int k = StarsCheckPoint::starsCounter;
        if (entry >= 0 && entry < static_cast<int>(progress.stars->size()) && (*progress.stars)[entry] < k)
            (*progress.stars)[entry] = k;
        if (m == GAME_MODES::MULTIPLAYER) {
            SetText(positionNum, Ordinal(p + 1));
            MConstants::playerPosition = 0;
        }
        if (n == *progress.lastUnlocked && w) {
            *progress.lastUnlocked = LevelAfter(*progress.lastUnlocked);
            *progress.selected = LevelAfter(*progress.selected);
            if (!r.isRateUSDone && *progress.selected % 3 == 0) SetActiveIfSet(RateUsUI, true);
        }
        SetActiveIfSet(skipButton, r.PlayerGold >= 500 && !w && n == *progress.lastUnlocked);
    }

    PayAndRecord(gold, cash, experience);
    Invoke(&GameOverMenuManager::setStars, 1.0f);
    store->Save();
}

void GameOverMenuManager::ShowNativeAdArea() {
    if (MConstants::ISNATIVE_AD_LOADED) {
        AdsManager::instance->ShowHideNativeAd(true);
        SetActiveIfSet(CustomNativeAd, false);
    } else {
        SetActiveIfSet(CustomNativeAd, true);
    }
}

void GameOverMenuManager::PayAndRecord(int gold, int cash, int experience) {
    PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    r.PlayerGold = AddToBalance(r.PlayerGold, gold);
    r.PlayerCash = AddToBalance(r.PlayerCash, cash);
    r.xpoints = AddToBalance(r.xpoints, experience);
}

void GameOverMenuManager::setStars() {
    TryVehicleController* trial = TryVehicleController::instance;
    if (trial && trial->StarsVfx) {
        trial->StarsVfx->SetActive(true);
    } else {
        // Without the stars effect nobody would reach the interstitial point
        // and the buttons would never appear.
        ShowAdsNow();
    }
}

void GameOverMenuManager::ShowAdsNow() {
    SetActiveIfSet(winButtons, true);
    SetActiveIfSet(failButtons, true);
    if (AdsManager::instance && AdsManager::instance->isGamePlayAdReadyToShow()) {
        SetActiveIfSet(ViewAdvertisment, true);
        Invoke(&GameOverMenuManager::ShowAd, 0.5f);
    }
}

void GameOverMenuManager::ShowAd() {
    if (AdsManager::instance) AdsManager::instance->ShowPlacementAd();
    SetActiveIfSet(ViewAdvertisment, false);
}
