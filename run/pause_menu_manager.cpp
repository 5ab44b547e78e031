// Pause menu.
#include "run/pause_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "run/hud_menu_manager.h"
#include "run/objects.h"
#include "run/run_audio.h"
#include "run/run_names.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/level_event_name.h"
#include "services/analytics/platform_analytics_script.h"

#include <string>

void PauseMenuManager::OnEnable() {
    // At 0.001 one second of scaled time takes 1000 real seconds, so waits on the scaled clock all
    // but stop while the menu is up.
    engine::Time::timeScale = 0.001f;
    engine::AudioListener::volume = 0;
    engine::AudioListener::pause = true;  // the game's sounds hold their place until Resume
    if (AdsManager::instance) AdsManager::instance->ShowPauseAd();
}

void PauseMenuManager::ShowLoading() {
    if (HudMenuManager::instance) SetActiveIfSet(HudMenuManager::instance->loading, true);
}

// Undoes by hand what OnEnable set: time scale, volume and audio pause are statics, so hiding the
// menu or changing the scene does not put them back. Continue and Retry must do the same.
void PauseMenuManager::Resume() {
    gameObject()->SetActive(false);
    engine::Time::timeScale = 1;
    // Raises the volume only when the record's sound switch is on; otherwise the 0 from OnEnable
    // stays.
    RestoreRunVolume();
    if (PlatformAnalyticsScript::instance) PlatformAnalyticsScript::instance->AddPlatformEvent("PauseResume", {});
    engine::AudioListener::pause = false;
}

void PauseMenuManager::Continue() {
    ShowLoading();
    engine::Time::timeScale = 1;
    // Set before the load is asked for, so the flag is already in place when the menu scene
    // starts.
    MainMenuManager::isGoToGrage = true;
    engine::SceneManager::LoadScene("UIScene");
    RestoreRunVolume();
    if (PlatformAnalyticsScript::instance)
        PlatformAnalyticsScript::instance->AddPlatformEvent(
            LevelEventName("level_exit", MConstants::CurrentGameMode),
            {{"level_index", std::to_string(MConstants::CurrentLevelNumber)}});
    engine::AudioListener::pause = false;
}

// Restarts by loading the scene of the record's environment. Mode and level in MConstants are left
// as they are, so the new run repeats the same one.
void PauseMenuManager::Retry() {
    ShowLoading();
    engine::Time::timeScale = 1;
    RestoreRunVolume();
    if (PlayerDataController::Instance && PlayerDataController::Instance->playerData) {
        const std::string scene = GameplaySceneOf(PlayerDataController::Instance->playerData->CurrentEnvironment);
        if (!scene.empty()) engine::SceneManager::LoadScene(scene);
    }
    if (PlatformAnalyticsScript::instance) PlatformAnalyticsScript::instance->AddPlatformEvent("PauseRetry", {});
    engine::AudioListener::pause = false;
}
