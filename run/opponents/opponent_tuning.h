// How the race opponents are set for each race of the ladder: the values the
// race's opponent spawner is authored with. Early races field slow, careful
// opponents that a player who drives cleanly beats; along the ladder their top
// speed, their acceleration and the share of it they keep through bends rise,
// so the last races are won only by a player who drives well and boosts.
#pragma once

class EnemyCreator;

struct OpponentTuning {
    float defaultMaxSpeed = 100;       // km/h of the first opponent; each further one adds 15
    float cautiousSpeedFactor = 0.05f; // share of top speed kept when fully cautious (base)
    float steerSensitivity = 0.05f;
    float accelSensitivity = 0.04f;    // base
    bool startWithBoost = false;       // the second opponent starts with a boost
};

// The tuning of race `level` (1 to 25).
OpponentTuning OpponentTuningForRace(int level);

// Sets the spawner's authored values to the tuning.
void ApplyOpponentTuning(EnemyCreator& creator, const OpponentTuning& tuning);
