// The opponents' tuning along the race ladder.
#include "run/opponents/opponent_tuning.h"

#include "run/opponents/enemy_creator.h"

#include <algorithm>
#include <cmath>

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

OpponentTuning OpponentTuningForRace(int level) {
    const float t = std::clamp((float(level) - 1) / 24.0f, 0.0f, 1.0f);
    OpponentTuning o;
    // Slow to rise at first, so the opening races forgive a fall or two, and
    // steeper towards the end, where only a quick, boosting run stays ahead.
    o.defaultMaxSpeed = Lerp(50, 96, std::pow(t, 1.5f));
    o.cautiousSpeedFactor = Lerp(0.35f, 0.55f, t);
    o.steerSensitivity = 0.05f;
    o.accelSensitivity = Lerp(0.08f, 0.2f, t);
    o.startWithBoost = level > 12;
    return o;
}

void ApplyOpponentTuning(EnemyCreator& creator, const OpponentTuning& tuning) {
    creator.defaultMaxSpeed = tuning.defaultMaxSpeed;
    creator.m_CautiousSpeedFactor = tuning.cautiousSpeedFactor;
    creator.m_SteerSensitivity = tuning.steerSensitivity;
    creator.m_AccelSensitivity = tuning.accelSensitivity;
    creator.StartWithBoost = tuning.startWithBoost;
}
