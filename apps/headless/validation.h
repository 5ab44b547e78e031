// The validation: every level of the chosen ladders played in its real
// gameplay scene by the autopilot at one skill, each from a fresh progress
// record, printed as a table (won or lost, time and the clock's margin, stars,
// damage, the opponents' gap at the finish), then a line per ladder with the
// wins per group of five levels, and the skill's check: the expert wins every
// level; the steady driver (the expert without nitro) wins the first five of
// every ladder and loses the last race; the novice wins the first five of
// every ladder and loses at least two of the last five. The levels can be spread over worker processes; the
// table is the same as one process prints.
#pragma once

#include "content/gameplay/gameplay_run.h"
#include "core/game_modes.h"

#include <string>
#include <vector>

namespace headless {

struct ValidationOptions {
    std::vector<GAME_MODES> modes;
    std::string dataFolder;  // empty: a scratch folder
    int firstLevel = 1, lastLevel = 25;
    int jobs = 1;            // worker processes
    gameplay::GameplayRunOptions run;
};

// Prints the table; 0 when the skill's check holds for every ladder.
int Validate(const ValidationOptions& options);

}  // namespace headless
