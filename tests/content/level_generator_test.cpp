// The level generator: the same seed gives the same level, the ladders get
// harder, the LEVEL ladder mixes timed, survival and story-camera levels, and
// the race ladder has start positions, circuits and lap races.
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "content/track/track_path.h"

#include <gtest/gtest.h>

using namespace content;

namespace {
float CourseLength(const LevelLayout& l) { return LayOutTrack(l).length; }
}  // namespace

TEST(LevelGenerator, SameSeedSameLevelOtherSeedOtherLevel) {
    for (GAME_MODES ladder : kLadders) {
        std::string a = LevelLayoutText(GenerateLevel(ladder, 7, 99));
        EXPECT_EQ(a, LevelLayoutText(GenerateLevel(ladder, 7, 99)));
        EXPECT_NE(a, LevelLayoutText(GenerateLevel(ladder, 7, 100)));
    }
}

TEST(LevelGenerator, EveryLadderGetsLongerAndHarderTowardsItsEnd) {
    for (GAME_MODES ladder : kLadders) {
        SCOPED_TRACE(ModeName(ladder));
        EXPECT_LT(LadderDifficulty(ladder, 1), LadderDifficulty(ladder, 13));
        EXPECT_LT(LadderDifficulty(ladder, 13), LadderDifficulty(ladder, 25));
        float first = 0, last = 0;
        for (int n = 1; n <= 5; ++n) first += CourseLength(GenerateLevel(ladder, n, DefaultSeed(ladder, n)));
        for (int n = 21; n <= 25; ++n)
            if (ladder != GAME_MODES::MULTIPLAYER || n % 3 != 0)
                last += CourseLength(GenerateLevel(ladder, n, DefaultSeed(ladder, n)));
        EXPECT_GT(last, first);
    }
}

TEST(LevelGenerator, MainLadderHasTimedSurvivalAndStoryLevels) {
    int timed = 0, survival = 0, story = 0;
    for (int n = 1; n <= kLevelsPerLadder; ++n) {
        LevelLayout l = GenerateLevel(GAME_MODES::LEVEL, n, DefaultSeed(GAME_MODES::LEVEL, n));
        timed += l.isTimedMission;
        survival += l.isSurvivalMission;
        story += l.hasStoryCamera;
        if (l.isTimedMission) EXPECT_GT(l.time, 20);
    }
    EXPECT_GE(timed, 5);
    EXPECT_GE(survival, 1);
    EXPECT_GE(story, 5);
}

TEST(LevelGenerator, RaceLevelsHaveStartsCircuitsAndSomeLaps) {
    int lapRaces = 0;
    for (int n = 1; n <= kLevelsPerLadder; ++n) {
        LevelLayout l = GenerateLevel(GAME_MODES::MULTIPLAYER, n, DefaultSeed(GAME_MODES::MULTIPLAYER, n));
        EXPECT_EQ(l.startOffsets.size(), 2u);
        EXPECT_EQ(l.circuitOffsets.size(), 2u);
        lapRaces += l.laps > 0;
    }
    EXPECT_GE(lapRaces, 5);
}

TEST(LevelGenerator, CheckedInFilesAreTheGeneratorsOutputOrHandMade) {
    for (GAME_MODES ladder : kLadders)
        for (int n = 1; n <= kLevelsPerLadder; ++n) {
            LevelLayout file;
            std::string error;
            ASSERT_TRUE(ReadLevelLayout(LevelFilePath(ladder, n), file, error)) << error;
            if (file.handMade) continue;
            EXPECT_EQ(LevelLayoutText(file), LevelLayoutText(GenerateLevel(ladder, n, DefaultSeed(ladder, n))))
                << LevelFilePath(ladder, n) << " differs from the generator: run stunt_headless --generate";
        }
}
