// The run's rules for the sound switch: a run's scene starts with the volume
// the record's switch says (whichever way the player came in), and the sound
// comes back after a pause or the revive offer only when the switch is on;
// otherwise it stays 0.
#pragma once

#include "core/player_data_controller.h"
#include "platform/audio/audio_listener.h"

inline void RestoreRunVolume() {
    auto* store = PlayerDataController::Instance;
    if (store && store->playerData && store->playerData->isSoundOn) engine::AudioListener::volume = 1;
}

// Without a store (tools, bare scenes) the volume is left as it is.
inline void ApplyRunVolume() {
    auto* store = PlayerDataController::Instance;
    if (store && store->playerData) engine::AudioListener::volume = store->playerData->isSoundOn ? 1.0f : 0.0f;
    engine::AudioListener::pause = false;
}
