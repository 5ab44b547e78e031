// Where the progress record keeps each mode's progress: the highest unlocked level,
// the level selected last and the stars per level. Free drive has none.
#pragma once

#include "core/game_modes.h"
#include "core/player_data_serializeable.h"

#include <vector>

struct ModeProgress {
    int* lastUnlocked = nullptr;  // U
    int* selected = nullptr;      // C
    std::vector<int>* stars = nullptr;
    explicit operator bool() const { return lastUnlocked != nullptr; }
};

inline ModeProgress ProgressOf(PlayerDataSerializeable& r, GAME_MODES mode) {
    switch (mode) {
        case GAME_MODES::LEVEL: return {&r.LastUnlockedLevel, &r.currentSelectLevel, &r.StarsList};
        case GAME_MODES::STUNTMODE:
            return {&r.LastUnlockedLevelStuntMode, &r.CurrentSelectStuntLevel, &r.StarListStunt};
        case GAME_MODES::MULTIPLAYER:
            return {&r.LastUnlockedLevelMultiPlayer, &r.CurrentSelectMultiLevel, &r.StarListMultiPlayer};
        case GAME_MODES::CHALLENGE_MODE:
            return {&r.LastUnlockedChalllengeLevel, &r.CurrentSelectChallengeLevel, &r.StarListChallenge};
        case GAME_MODES::MEGARAMP:
            return {&r.LastUnlockedLevelMegaRamp, &r.CurrentSelectMegaRampLevel, &r.StarListmegaRamp};
        default: return {};
    }
}
