// Level-run event names carry the mode: "level_start" in free drive and the
// main ladder, "level_start_st", "_mt", "_ch", "_mg" in the stunt, race,
// challenge and mega-ramp modes. Used by the HUD, the results screen and the
// pause menu.
#pragma once

#include "core/game_modes.h"

#include <string>

inline std::string LevelEventName(const std::string& baseName, GAME_MODES mode) {
    switch (mode) {
        case GAME_MODES::STUNTMODE: return baseName + "_st";
        case GAME_MODES::MULTIPLAYER: return baseName + "_mt";
        case GAME_MODES::CHALLENGE_MODE: return baseName + "_ch";
        case GAME_MODES::MEGARAMP: return baseName + "_mg";
        case GAME_MODES::FREE:
        case GAME_MODES::LEVEL: break;
    }
    return baseName;
}
