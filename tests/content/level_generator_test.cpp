// The level generator: the same seed gives the same level, the ladders get
// harder, the LEVEL ladder mixes timed, survival and story-camera levels, and
// the race ladder has start positions, circuits and lap races.
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "content/track/track_path.h"
#include "content/vehicles/vehicle_prefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        if (l.isTimedMission) {
            EXPECT_GT(l.time, 20);
        }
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

// The stunt dressing: loops on some stunt levels but never in a race, each
// with a booster on its run-up; switch zones on a few levels; rain rolled on
// some levels and not all; moving props on most ladders. Dressing a level
// leaves its course as it was, so the checked-in files stay finishable.
TEST(LevelGenerator, StuntDressingIsPlacedOnSomeLevels) {
    int loops = 0, switches = 0, weather = 0, props = 0, levels = 0;
    for (GAME_MODES ladder : kLadders)
        for (int n = 1; n <= kLevelsPerLadder; ++n) {
            LevelLayout l = GenerateLevel(ladder, n, DefaultSeed(ladder, n));
            ++levels;
            weather += l.weather;
            props += !l.props.empty();
            switches += !l.switchZones.empty();
            for (size_t i = 0; i < l.pieces.size(); ++i) {
                if (l.pieces[i].type != PieceType::Loop) continue;
                ++loops;
                EXPECT_NE(ladder, GAME_MODES::MULTIPLAYER);
                ASSERT_GT(i, 0u);
                EXPECT_TRUE(std::any_of(l.boosters.begin(), l.boosters.end(),
                                        [&](const TrackPlace& b) { return b.piece == int(i) - 1; }))
                    << ModeName(ladder) << " " << n;
                EXPECT_GE(l.pieces[i].radius, 12);
            }
            for (const PropPlace& p : l.props)
                EXPECT_GT(std::fabs(p.place.offset), l.roadWidth * 0.5f + 3) << "a prop on the road";
        }
    EXPECT_GE(loops, 5);
    EXPECT_GE(switches, 2);
    EXPECT_LE(switches, 5);
    EXPECT_GT(weather, levels / 5);
    EXPECT_LT(weather, levels);
    EXPECT_GT(props, levels / 2);
}

// The remaining stunt props: fixed switch zones on a few levels outside the
// races, each parking one of the game's vehicles after its zone; ball drops
// beside the road and pulsing rails on some levels; fuel drums by the line of some lap races and nowhere
// else, off the road.
TEST(LevelGenerator, FixedZonesPulsesAndDrumsArePlacedOnAFewLevels) {
    int fixed = 0, pulsing = 0, drums = 0, lapRaces = 0, ballDrops = 0;
    for (GAME_MODES ladder : kLadders)
        for (int n = 1; n <= kLevelsPerLadder; ++n) {
            LevelLayout l = GenerateLevel(ladder, n, DefaultSeed(ladder, n));
            SCOPED_TRACE(std::string(ModeName(ladder)) + " " + std::to_string(n));
            lapRaces += l.laps > 0;
            for (const FixedSwitchPlace& z : l.fixedSwitchZones) {
                ++fixed;
                EXPECT_NE(ladder, GAME_MODES::MULTIPLAYER);
                EXPECT_GE(z.vehicle, 1);
                EXPECT_LE(z.vehicle, kVehicleCount);
                EXPECT_TRUE(z.park.piece > z.zone.piece || (z.park.piece == z.zone.piece && z.park.at > z.zone.at));
                EXPECT_EQ(l.pieces[size_t(z.park.piece)].type, PieceType::Straight);
                EXPECT_EQ(z.park.offset, 0);  // on the road's centre line
            }
            for (const TrackPlace& b : l.ballDrops) {
                ++ballDrops;
                EXPECT_GT(std::fabs(b.offset), l.roadWidth * 0.5f + 3) << "balls over the road";
            }
            pulsing += std::any_of(l.pieces.begin(), l.pieces.end(), [](const TrackPiece& p) { return p.pulse; });
            if (l.hasExplosion) {
                ++drums;
                EXPECT_GT(l.laps, 0);
                EXPECT_GT(std::fabs(l.explosion.offset), l.roadWidth * 0.5f + 3);
            }
        }
    EXPECT_GE(fixed, 2);
    EXPECT_LE(fixed, 4);
    EXPECT_GE(pulsing, 3);
    EXPECT_GE(ballDrops, 2);
    EXPECT_GE(drums, 2);
    EXPECT_LT(drums, lapRaces);  // some lap lines have no drums: the barrier alone ends the run
}
