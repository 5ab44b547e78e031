// Names the level run derives from the mode and the record: a mode's banner
// text and the gameplay scene of an environment.
#pragma once

#include "core/game_modes.h"
#include "core/m_constants.h"

#include <string>

// The mode-complete banner's text.
inline std::string ModeTitle(GAME_MODES mode) {
    switch (mode) {
        case GAME_MODES::FREE: return "FREE";
        case GAME_MODES::LEVEL: return "LEVEL";
        case GAME_MODES::STUNTMODE: return "STUNT MODE";
        case GAME_MODES::MULTIPLAYER: return "MULTIPLAYER";
        case GAME_MODES::CHALLENGE_MODE: return "CHALLENGE MODE";
        case GAME_MODES::MEGARAMP: return "MEGA RAMP";
    }
    return "";
}

// The gameplay scene of the record's CurrentEnvironment; empty for a value
// other than 1, 2 or 3, which loads nothing.
inline std::string GameplaySceneOf(int environment) {
    switch (environment) {
        case 1: return MConstants::Env_1;
        case 2: return MConstants::Env_2;
        case 3: return MConstants::Env_3;
        default: return "";
    }
}
