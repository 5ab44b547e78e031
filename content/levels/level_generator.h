// The seeded level generator: lays out the levels of each ladder from a
// menu of track sections (jumps, curves, sky tracks, mega ramps, loops) whose
// number and severity follow the ladder's difficulty curve. The same ladder,
// level and seed always give the same layout. Its output is checked in as the
// level files; the game reads the files, never the generator.
#pragma once

#include "content/track/level_layout.h"

namespace content {

// The ladders with level files of their own (STUNTMODE plays LEVEL's list).
inline constexpr GAME_MODES kLadders[] = {GAME_MODES::LEVEL, GAME_MODES::MULTIPLAYER, GAME_MODES::CHALLENGE_MODE,
                                          GAME_MODES::MEGARAMP};
inline constexpr int kLevelsPerLadder = 25;

// Difficulty 0..1 of level `number` (1..25) in its ladder.
float LadderDifficulty(GAME_MODES ladder, int number);
LevelLayout GenerateLevel(GAME_MODES ladder, int number, unsigned seed);
// The seed the checked-in files were made with.
unsigned DefaultSeed(GAME_MODES ladder, int number);
LevelLayout GenerateFreeDriveLevel();
// Mission clock of a timed level: a margin over a steady drive of the course.
float MissionTime(const LevelLayout& layout, float margin);

}  // namespace content
