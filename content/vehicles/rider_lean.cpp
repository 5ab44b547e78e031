// RiderLean: easing the rider's roll toward the lean the steering asks for.
#include "content/vehicles/rider_lean.h"

#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace content {

void RiderLean::Update() {
    if (!controller) return;
    // Even at a walk he leans a little, so the steering always reads.
    const float speedShare = std::clamp(std::fabs(controller->speed) / fullLeanSpeed, 0.5f, 1.0f);
    const float target = std::clamp(controller->steerInput, -1.0f, 1.0f) * maxLean * speedShare;
    const float step = leanRate * engine::Time::deltaTime;
    lean = target > lean ? std::min(target, lean + step) : std::max(target, lean - step);
    // A roll about the bike's forward axis; a positive roll about z would tip him left.
    transform().SetLocalRotation(engine::Quat::Euler(0, 0, -lean));
}

}  // namespace content
