// A headless drive of one level: the level's track is built, the vehicle is
// put on its spawn marker, the autopilot drives it through the driving
// controls on the physics alone (no renderer), and the course's volumes are
// counted in order, as the level run counts them: each checkpoint arms the
// next and moves the reset point to its target; a lap race counts validated
// crossings of its counting gate. Used by the validation tool and its tests.
#pragma once

#include "content/track/level_layout.h"
#include "content/vehicles/vehicle_prefabs.h"

#include <string>

namespace content {

struct CourseDriveOptions {
    int vehicle = 1;
    VehicleStats stats;
    GAME_MODES mode = GAME_MODES::LEVEL;  // the mission clock applies in LEVEL only
    float giveUpSeconds = 420;            // of game time, when no clock ends the run first
    unsigned seed = 7;
};

struct CourseDriveResult {
    bool finished = false;    // reached the finish (or survived the clock, or drove the laps)
    bool withinTime = true;   // on a timed mission, before its clock ran out
    float time = 0;           // game seconds driven
    int checkpoints = 0, totalCheckpoints = 0;
    int laps = 0;
    int stars = 0, totalStars = 0;
    int resets = 0;
    std::string reason;  // why the run ended
};

CourseDriveResult DriveCourse(const LevelLayout& layout, const CourseDriveOptions& options);

}  // namespace content
