// Where the player stands in a race: every car is followed along the same
// circuit (the first opponent's route), metres driven from the start line
// and counting whole laps, and the player's place is one more than the
// number of opponents further along. Finished opponents stay ahead: their
// last lap took them past every metre the player can still have driven.
#pragma once

#include "platform/runtime/math.h"

#include <vector>

namespace engine {
class WaypointCircuit;
}

// One car's progress along a circuit. The first reading takes the nearest
// point of the whole route (a grid straddling the route's start counts the
// cars behind it as short of it, not a lap ahead); later readings look a
// little behind and ahead of the last one, so a road that passes near
// itself (a loop, a crossing bridge) does not make the car jump along it.
// A car put back far away (a reset, a revive) is found again on the whole
// route, on the lap nearest its last reading.
class CircuitProgress {
public:
    // Metres along the circuit for a car at `position`.
    float Follow(const engine::WaypointCircuit& circuit, engine::Vec3 position);
    float distance() const { return distance_; }
    bool started() const { return started_; }

private:
    bool started_ = false;
    float distance_ = 0;
};

// The race's places from the cars' progress: the player's place (1 = first)
// among `opponents.size()` + 1 cars. An opponent counts as ahead when it has
// finished, or when it is further along than the player.
struct RaceEntrant {
    float distance = 0;
    bool finished = false;
};
int PlaceOf(float playerDistance, const std::vector<RaceEntrant>& opponents);
