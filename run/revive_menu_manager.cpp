// Revive offer.
#include "run/revive_menu_manager.h"

#include "platform/audio/audio_listener.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "run/hud_menu_manager.h"
#include "run/run_audio.h"
#include "services/ads/ads_manager.h"

// Unlike the pause menu, this leaves AudioListener::pause alone, so CloseOffer has only the time
// scale and volume to restore.
void ReviveMenuManager::OnEnable() {
    engine::Time::timeScale = 0.001f;
    engine::AudioListener::volume = 0;
}

void ReviveMenuManager::CloseOffer() {
    gameObject()->SetActive(false);
    engine::Time::timeScale = 1;
    RestoreRunVolume();
}

// The offer is closed first, so the results open with time running at normal speed.
void ReviveMenuManager::NoRevive() {
    CloseOffer();
    if (HudMenuManager::instance) HudMenuManager::instance->GameOverByNoRevive();
}

void ReviveMenuManager::YesRevive() {
    CloseOffer();
    // The request is static and needs no instance; it is made before the video is shown.
    AdsManager::RequestReviveReward();
    if (AdsManager::instance) {
        AdsManager::instance->ShowRewardedAdd();
    } else if (HudMenuManager::instance) {
        // Without the ad policy no result would ever come back.
        HudMenuManager::instance->GameOverByNoRevive();
    }
}
