// FallingBall: hang, fall under gravity, lie, haul up.
#include "run/hazards/falling_ball.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace {
// Computes the ball's height afresh from a running clock in each physics step, by finding which
// stretch of the repeating cycle the clock has reached.
constexpr float kGravity = 9.81f;
}

// Solves drop = g·t²/2 for t: the default drop of 14 - 1.3 = 12.7 m takes about 1.61 s. A top
// below bottom gives 0 rather than the root of a negative.
float FallingBall::FallSeconds() const { return std::sqrt(2 * std::max(0.0f, top - bottom) / kGravity); }

float FallingBall::CycleSeconds() const { return hangSeconds + FallSeconds() + lieSeconds + haulSeconds; }

float FallingBall::Height() const {
    float t = std::fmod(t_, CycleSeconds());
    if (t < hangSeconds) return top;
    t -= hangSeconds;
    if (t < FallSeconds()) return top - 0.5f * kGravity * t * t;
    t -= FallSeconds();
    if (t < lieSeconds) return bottom;
    t -= lieSeconds;
    return bottom + (top - bottom) * std::min(1.0f, t / haulSeconds);
}

void FallingBall::Start() {
    t_ = phase;
    transform().SetLocalPosition({0, Height(), 0});
}

void FallingBall::FixedUpdate() {
    t_ += engine::Time::deltaTime;
    transform().SetLocalPosition({0, Height(), 0});
}
