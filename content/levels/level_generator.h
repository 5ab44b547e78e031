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
// The main ladder's timed levels: every fourth level races the clock, and
// levels 10 and 20 are survival runs.
bool IsTimedLevel(int number);
bool IsSurvivalLevel(int number);
// The clock of a timed level is the autopilot's measured time to the finish
// plus a margin that shrinks along the ladder, from the first timed level's
// to the last's; a survival run's margin is below zero (its clock runs out
// before the finish).
inline constexpr int kFirstTimedLevel = 4, kLastTimedLevel = 24;
inline constexpr float kFirstClockMargin = 0.6f, kLastClockMargin = 0.15f;
float ClockMargin(int number);
float AutopilotTime(int number);
// Whole seconds, rounded up.
float ClockTime(float measured, float margin);
// Hazards on level `number` of a ladder.
int HazardCount(GAME_MODES ladder, int number);

}  // namespace content
