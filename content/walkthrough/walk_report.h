// What the scripted player got through: the step that stopped it (if one
// did), the levels played and won in each mode, and the balances the game
// showed at the end.
#pragma once

#include "core/game_modes.h"

#include <string>
#include <vector>

namespace walkthrough {

struct LevelOutcome {
    int level = 0;       // 0 for the free drive
    bool won = false;
    std::string reason;  // the results screen's reason on a loss
    float seconds = 0;   // game time from the run's start to its results
};

struct ModeOutcome {
    GAME_MODES mode = GAME_MODES::LEVEL;
    std::vector<LevelOutcome> runs;  // every run, retries included
    int won() const;
};

struct WalkReport {
    bool complete = false;  // the whole route was played
    std::string failure;    // the step that could not be done and what was on screen
    int steps = 0;          // steps done
    float gameSeconds = 0;
    float realSeconds = 0;   // how long the machine took to play them
    std::vector<ModeOutcome> modes;
    int gold = 0, cash = 0;  // the record's balances at the end
};

// The report as the game binary prints it after the walk, one line each:
//   walkthrough complete: 62 steps in 531.3 s of game time (52.0 s of real time)
//   LEVEL: won 4 of 4 runs (level 1 won, level 2 won, level 3 won, level 4 won)
//   ...
//   balance: gold 6000, cash 8123
std::string Summary(const WalkReport& report);

}  // namespace walkthrough
