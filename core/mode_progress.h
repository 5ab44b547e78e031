// Where the progress record keeps each mode's progress: the highest unlocked level,
// the level selected last and the stars per level. Free drive has none.
#pragma once

#include "core/game_modes.h"
#include "core/m_constants.h"
#include "core/player_data_serializeable.h"

#include <vector>

struct ModeProgress {
    int* lastUnlocked = nullptr;  // U
    int* selected = nullptr;      // C
    std::vector<int>* stars = nullptr;
    explicit operator bool() const { return lastUnlocked != nullptr; }
};

// Level numbers in the record hold whatever the file held, kept as they are
// (another reader may rely on them). Where a level is played, shown or
// counted it is brought onto the ladder, 1 … MAX_LEVELS.
constexpr int LadderLevel(int level) {
    return level < 1 ? 1 : level > MConstants::MAX_LEVELS ? MConstants::MAX_LEVELS : level;
}

// A selected or highest-unlocked field one level on, as a win, a skip or an
// unlock moves it. It goes no further than one past the ladder (every level
// won), so a field at INT_MAX stays there instead of overflowing.
constexpr int LevelAfter(int level) { return level <= MConstants::MAX_LEVELS ? level + 1 : level; }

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
