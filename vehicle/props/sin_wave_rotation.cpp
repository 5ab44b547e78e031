// SinWaveRotation: the optional random start, then the swing every frame.
#include "vehicle/props/sin_wave_rotation.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

#include <cmath>

namespace {
constexpr float kLatestRandomStart = 2;  // scaled seconds
}  // namespace

void SinWaveRotation::Start() {
    if (!IsRandomStart) return;
    // Cleared first because isStarted defaults to true, and Update would otherwise swing before
    // the delayed call.
    isStarted = false;
    Invoke(&SinWaveRotation::EnableAnimation, engine::Random::Range(0.0f, kLatestRandomStart));
}

void SinWaveRotation::EnableAnimation() { isStarted = true; }

void SinWaveRotation::Update() {
    if (!isStarted) return;
    const float s = std::sin(engine::Time::time * speed);
    const float swing = maxRotation * s;
    // Writes all three angles, so an axis with share 0 is held at 0. With swing 45, a share of 0.5
    // gives 22.5 degrees.
    transform().SetLocalEulerAngles({swing * enableVector.x, swing * enableVector.y, swing * enableVector.z});
}
