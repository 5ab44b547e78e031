// The run's rule for giving the sound back after a pause or the revive offer:
// volume 1 only when the record says sound is on; otherwise it stays 0.
#pragma once

#include "core/player_data_controller.h"
#include "platform/audio/audio_listener.h"

inline void RestoreRunVolume() {
    auto* store = PlayerDataController::Instance;
    if (store && store->playerData && store->playerData->isSoundOn) engine::AudioListener::volume = 1;
}
