// Fixed constants of the game and the state of the current level run. Class
// statics: set once at start-up, kept across scene loads, never saved. Menus
// write the chosen mode and level before loading a gameplay scene; the
// gameplay behaviours read them and write the run's outcome for the results
// screen. All access is on the main thread.
#pragma once

#include "core/game_modes.h"

#include <string>

class MConstants {
public:
    // Level of the current or next run, 1-based.
    static inline int CurrentLevelNumber = 1;
    // Sky chosen on the environment screen: 0, 1, 2 pick that sky; more picks one at random.
    static inline int CurrentEnvSkyID = 1;
    // Levels in every mode's ladder; star lists are at least this long.
    static constexpr int MAX_LEVELS = 25;
    static inline bool isPlayerWin = false;
    // Gameplay scenes for the record's CurrentEnvironment 1, 2 and 3.
    static inline const std::string Env_1 = "MegaRampLevels_New";
    static inline const std::string Env_2 = "EndlessMode";
    static inline const std::string Env_3 = "Sky_Stunts_Levels";
    // The game's app-store details page; opened by every rate button and shared.
    static inline const std::string RATE_US =
        "https://play.google.com/store/apps/details?id=com.stuntgame.megarampstunts";
    static inline bool isTimeOver = false;
    static inline bool isGameOver = false;
    // Control has been handed to the player; the run clock counts only then.
    static inline bool isGameStarted = false;
    // Run-time copy of the record's flag of the same name.
    static inline bool isAutoAssistDisabled = false;
    // At most 2500 MB of system memory: levels use the cheap shader.
    static inline bool LowDeviceSetting = false;
    // Opponents that finished before the player in the current race; 0 = first.
    static inline int playerPosition = 0;
    static inline GAME_MODES CurrentGameMode = GAME_MODES::LEVEL;
    // The medium-rectangle banner is loaded and may be shown.
    static inline bool ISNATIVE_AD_LOADED = false;
};
