// The game's six modes. The numbers are stored in the progress record and
// sent with analytics events, so they never change.
#pragma once

#include <cstdint>

enum class GAME_MODES : int32_t {
    FREE = 0,
    LEVEL = 1,
    STUNTMODE = 2,
    MULTIPLAYER = 3,
    CHALLENGE_MODE = 4,
    MEGARAMP = 5,
};
