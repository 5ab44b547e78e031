// The rider's dance.
#include "effects/rider_dance.h"

#include "platform/runtime/time.h"

#include <cmath>

using namespace engine;

void RiderDance::Update() {
    beat_ += Time::deltaTime * beatsPerSecond;
    const float phase = beat_ * 2 * Mathf::PI;
    if (body) {
        // Two beats to sway across and back; a dip on every beat.
        body->transform.SetLocalPosition({0, -bobMetres * 0.5f * (1 - std::cos(phase)), 0});
        body->transform.SetLocalEulerAngles({0, swayDegrees * std::sin(phase * 0.5f), 6 * std::sin(phase * 0.5f)});
    }
    // Arms up in a V, waving out of step with each other.
    if (leftArm) leftArm->transform.SetLocalEulerAngles({0, 0, -150 + 25 * std::sin(phase)});
    if (rightArm) rightArm->transform.SetLocalEulerAngles({0, 0, 150 - 25 * std::sin(phase + Mathf::PI)});
}
