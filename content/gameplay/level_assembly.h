// The assembly of a level object once its track is built: the level-run
// behaviours go onto the track's markers (the spawn, the checkpoint chain
// with its targets and the finish, the stars, the lap gates, the opponents'
// reset markers and spawner, the line's fail barrier, the health kits, the
// loops, the stunt and ramp cameras, the boosters' look, the switch zones with
// the fixed zones' parked vehicles, the ball drops, the pulsing rails, the fuel drums' blast,
// the moving props), and the layout's mission data
// goes onto the `Level`. Runs from LazyTrack's `onBuilt`, so only the level
// the player drives is ever assembled.
#pragma once

#include "content/track/level_layout.h"
#include "content/track/track_builder.h"
#include "platform/runtime/game_object.h"

#include <vector>

class Level;

namespace gameplay {

// What the assembly needs from the scene beyond the track.
struct AssemblyContext {
    // Opponent vehicle templates for a race's spawner, in opponent order.
    std::vector<engine::Prefab> opponents;
    // The player's vehicle templates in vehicle-number order (vehicle n is
    // entry n - 1), for the vehicles waiting after fixed switch zones.
    std::vector<engine::Prefab> vehicles;
};

void AssembleLevel(Level& level, const content::LevelLayout& layout, const content::BuiltTrack& track,
                   const AssemblyContext& context);

// The level's data that must be there before its track is built: the mission
// clock and, when the layout has one, a stand-in story camera, so that the
// briefing rule (which looks at the `Levels` ladder whatever the mode) sees
// it on a level that is never switched on.
void PrepareLevel(Level& level, const content::LevelLayout& layout);

}  // namespace gameplay
