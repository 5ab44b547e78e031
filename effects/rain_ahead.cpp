// RainAhead: the carrier's velocity, smoothed, turned into a lead.
#include "effects/rain_ahead.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void RainAhead::LateUpdate() {
    Transform* carrier = transform().parent();
    if (!carrier) return;
    const Vec3 now = carrier->position();
    const float dt = Time::deltaTime;
    if (!started_ || dt <= 0) {
        started_ = dt > 0;
        last_ = now;
        return;
    }
    Vec3 seen = (now - last_) / dt;
    last_ = now;
    // A jump of the camera (a reset, a cut) is not travel.
    if (seen.Magnitude() > 150) seen = velocity_;
    velocity_ += (seen - velocity_) * std::min(1.0f, smoothing * dt);
    Vec3 lead{velocity_.x, 0, velocity_.z};
    transform().SetLocalPosition(Vec3{0, 0, ahead} + carrier->InverseTransformDirection(lead * leadSeconds));
}
