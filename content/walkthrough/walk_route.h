// The way the scripted player goes through the game: which modes, in which
// order, and how many levels of each ladder in a row (level 1 from the level
// selection, the next ones by the results screen's NEXT button).
//
// The order is the order a new player can open the modes in: the mode
// selection unlocks STUNT MODE, MULTIPLAYER, CHALLENGE MODE, MEGA RAMP and
// FREE at 3, 5, 8, 10 and 12 points of progress over all ladders (one point
// per level won), and the first three LEVEL results only offer NEXT, so the
// route wins levels 1 to 4 of LEVEL before it can go back to the menus.
#pragma once

#include "core/game_modes.h"

#include <string>
#include <vector>

namespace walkthrough {

struct ModeVisit {
    GAME_MODES mode = GAME_MODES::LEVEL;
    int levels = 1;  // levels played in a row from level 1; FREE is one drive
};

struct Route {
    bool visitGarage = true;  // main menu → garage → back, before the first mode
    std::vector<ModeVisit> visits;
};

// Every mode the mode selection offers: LEVEL 1-4, then two levels each of
// STUNT MODE, MULTIPLAYER, CHALLENGE MODE and MEGA RAMP, then a free drive.
Route FullRoute();
// The same screens in a third of the driving: LEVEL 1-4, then level 1 of
// STUNT MODE and of MULTIPLAYER, the two modes those wins open.
Route ShortRoute();

// The mode selection's button for a mode: FREE 1, LEVEL 2, STUNT MODE 3,
// MULTIPLAYER 4, CHALLENGE MODE 5, MEGA RAMP 6.
int ModeButtonId(GAME_MODES mode);

}  // namespace walkthrough
