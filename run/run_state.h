// The run-wide statics a level run reads and writes (the run's mode and
// level, its flags, the star count, the trial, the reset and advert flags,
// the time scale), put back to the values a first start of the game has.
// A process that plays several runs (the headless tool, tests, benchmarks)
// starts each from them, so no run inherits the last one's ending.
#pragma once

#include "core/game_modes.h"

void ResetRunWideState(GAME_MODES mode = GAME_MODES::LEVEL, int level = 1);
