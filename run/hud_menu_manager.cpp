// Race HUD: run start report, health, the auto-assist switch, and the end of
// the run with its win sequence (results 9 s after the finish in LEVEL, 5 s
// in the other modes; all delays in scaled time).
#include "run/hud_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "run/objects.h"
#include "run/run_names.h"
#include "run/timer.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/level_event_name.h"
#include "services/analytics/platform_analytics_script.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/vehicle_run_links.h"

#include <algorithm>
#include <string>

// Holds the player's health and carries a run from its first frame to the results screen. Awake
// publishes the instance and fills static hooks through which vehicle code reaches the HUD, and
// OnDestroy takes them back. A loss goes from doDamage to GameOver, which either opens the revive
// menu or shows the results; the ad policy then answers through Revive or GameOverByNoRevive. A
// win enters by GameComplete and passes through timed steps that end in the same GameOver, so
// isPlayerWin must be set before it is reached.
void HudMenuManager::Awake() {
    instance = this;
    MConstants::isGameOver = false;
    refreshHealth();
    // Vehicle recovery's in-air assist casts its ground ray on these layers.
    VehicleRunLinks::hudLayerMask = [](int32_t& mask) {
        // False tells the caller that no HUD answered, and its mask is left as it was.
        if (!instance) return false;
        mask = instance->layerMask;
        return true;
    };
    // A health pick-up restores one hit.
    VehicleRunLinks::addHealth = [] {
        if (!instance) return false;
        instance->AddHealth(Damage);
        return true;
    };
    // The revive video's result comes back here through the ad policy.
    if (AdsManager::instance) {
        AdsManager::instance->screens.Revive.Bind(this, &HudMenuManager::Revive);
        AdsManager::instance->screens.GameOverByNoRevive.Bind(this, &HudMenuManager::GameOverByNoRevive);
    }
}

void HudMenuManager::OnDestroy() {
    // If another HUD has already taken over the instance, the hooks belong to it, and clearing
    // them here would cut it off.
    if (instance != this) return;
    instance = nullptr;
    VehicleRunLinks::hudLayerMask = nullptr;
    VehicleRunLinks::addHealth = nullptr;
}

void HudMenuManager::Start() {
    if (PlatformAnalyticsScript::instance)
        PlatformAnalyticsScript::instance->AddPlatformEvent(
            LevelEventName("level_start", MConstants::CurrentGameMode),
            {{"level_index", std::to_string(MConstants::CurrentLevelNumber)}});
    MConstants::isPlayerWin = false;
    MConstants::playerPosition = 0;
    if (PlayerDataController::Instance && PlayerDataController::Instance->playerData)
        MConstants::isAutoAssistDisabled = PlayerDataController::Instance->playerData->isAutoAssistDisabled;
    // The switch shows the opposite of the stored flag: on means assistance is not disabled. It is
    // set without notification so that loading the setting doesn't count as a player's toggle.
    if (autoAssist) autoAssist->SetIsOnWithoutNotify(!MConstants::isAutoAssistDisabled);
}

void HudMenuManager::GameOver() {
    // A lost run stops here with the revive menu when an ad is ready, and the results wait for the
    // player's answer. Wins and MULTIPLAYER races skip the offer.
    if (!MConstants::isPlayerWin && AdsManager::instance && AdsManager::instance->isAdReady() &&
        MConstants::CurrentGameMode != GAME_MODES::MULTIPLAYER) {
        MConstants::isGameOver = true;
        SetActiveIfSet(reviveMenu, true);
        return;
    }
    MConstants::isGameOver = true;
    AdsManager::isRevive = false;
    ShowResults();
}

// The flags are set at once, so hazards stop hurting during the celebration and GameOver later
// sees a win. The delays add up to 2 + 3 + 4 = 9 s in LEVEL and 2 + 3 = 5 s elsewhere.
void HudMenuManager::GameComplete() {
    MConstants::isPlayerWin = true;
    MConstants::isGameOver = true;
    Invoke(&HudMenuManager::ShowWinScreenFx, 2.0f);
}

void HudMenuManager::GameOverByNoRevive() {
    MConstants::isGameOver = true;
    ShowResults();
}

void HudMenuManager::ShowResults() { SetActiveIfSet(gameOverMenu, true); }

// Health and clock are refilled before isGameOver is cleared, so the run doesn't resume with the
// values that ended it.
void HudMenuManager::Revive() {
    AdsManager::isRevive = false;
    currentHealth = MAX_HEALTH;
    refreshHealth();
    if (Timer::Instance) Timer::Instance->resetTime();
    MConstants::isGameOver = false;
    if (PlayerVehicleManager::instance) PlayerVehicleManager::instance->ResetCar();
    engine::Time::timeScale = 1;
}

void HudMenuManager::AddHealth(float health) {
    // A pick-up always restores one hit, whatever it asks for.
    currentHealth = std::min(currentHealth + Damage, MAX_HEALTH);
    refreshHealth();
}

void HudMenuManager::doDamage() {
    currentHealth -= Damage;
    refreshHealth();
    // With 100 health and 20 per hit, the fifth hit without a pick-up gets here. The win flag is
    // cleared first so that GameOver treats the run as lost.
    if (currentHealth <= 0) {
        MConstants::isPlayerWin = false;
        GameOver();
    }
}

void HudMenuManager::refreshHealth() {
    if (PlayerHealth) PlayerHealth->fillAmount = currentHealth / MAX_HEALTH;
}

void HudMenuManager::OnToggleAutoAssist() {
    if (!autoAssist) return;
    MConstants::isAutoAssistDisabled = !autoAssist->isOn();
    if (PlayerDataController::Instance && PlayerDataController::Instance->playerData)
        PlayerDataController::Instance->playerData->isAutoAssistDisabled = MConstants::isAutoAssistDisabled;
}

void HudMenuManager::FreezVehicle() {
    if (engine::GameObject* player = engine::FindWithTag("Player"))
        if (auto* body = player->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void HudMenuManager::ShowWinScreenFx() {
    if (MConstants::CurrentGameMode != GAME_MODES::LEVEL) {
        Invoke(&HudMenuManager::GameOver, 3.0f);
        return;
    }
    SetActiveIfSet(winScreenFx, true);
    if (DriveButtons* controls = engine::FindObjectOfType<DriveButtons>()) {
        controls->disableControlles();
        controls->DisableOtherControls(false);
    }
    if (PlayerVehicleManager::instance) PlayerVehicleManager::instance->SpawnDancingPlayer();
    Invoke(&HudMenuManager::HideWinScreenFx, 3.0f);
}

void HudMenuManager::HideWinScreenFx() {
    SetActiveIfSet(winScreenFx, false);
    Invoke(&HudMenuManager::GameOver, 4.0f);
}
