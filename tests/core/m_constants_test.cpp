// Run state as a fresh start sees it, and the mode numbers stored in saves
// and sent with analytics.
#include "core/m_constants.h"

#include <gtest/gtest.h>

namespace {

// Pins two things the rest of the game leans on: the values the static run state holds before any
// game code changes it, and the integer behind each game mode. The first test reads the statics
// without resetting them, so it holds only while nothing earlier in the same process has changed
// them.
TEST(MConstants, AFreshStartReadsModeLevelLevelOneSkyOne) {
    EXPECT_EQ(MConstants::CurrentGameMode, GAME_MODES::LEVEL);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 1);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, 1);
    EXPECT_EQ(MConstants::MAX_LEVELS, 25);
    EXPECT_EQ(MConstants::playerPosition, 0);
    // One OR over seven flags: a single flag that starts as true fails the check, without telling
    // which.
    EXPECT_FALSE(MConstants::isPlayerWin || MConstants::isTimeOver || MConstants::isGameOver ||
                 MConstants::isGameStarted || MConstants::isAutoAssistDisabled || MConstants::LowDeviceSetting ||
                 MConstants::ISNATIVE_AD_LOADED);
    EXPECT_EQ(MConstants::Env_1, "MegaRampLevels_New");
    EXPECT_EQ(MConstants::Env_2, "EndlessMode");
    EXPECT_EQ(MConstants::Env_3, "Sky_Stunts_Levels");
    EXPECT_NE(MConstants::RATE_US.find("details?id="), std::string::npos);
}

TEST(GameModes, NumbersAreFixed) {
    const std::pair<GAME_MODES, int> modes[] = {
        {GAME_MODES::FREE, 0},        {GAME_MODES::LEVEL, 1},          {GAME_MODES::STUNTMODE, 2},
        {GAME_MODES::MULTIPLAYER, 3}, {GAME_MODES::CHALLENGE_MODE, 4}, {GAME_MODES::MEGARAMP, 5},
    };
    for (auto [mode, number] : modes) EXPECT_EQ(static_cast<int>(mode), number);
    // Checked at compile time, so an enum of another width stops the build.
    static_assert(sizeof(GAME_MODES) == 4);
}

}  // namespace
