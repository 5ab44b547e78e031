// LandingDust: count the time in the air, then puff at the touch-down.
#include "effects/landing_dust.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>

using namespace engine;

void LandingDust::Start() { wheels_ = gameObject()->GetComponentsInChildren<WheelCollider>(); }

void LandingDust::FixedUpdate() {
    bool grounded = false;
    for (WheelCollider* w : wheels_) grounded = grounded || (w && w->isGrounded());
    if (!grounded) {
        airTime += Time::deltaTime;
        return;
    }
    const float flight = airTime;
    airTime = 0;
    if (flight < minAirTime || !dust) return;
    ++landings;
    const int puffs = int(float(puffsPerWheel) * std::min(1 + flight, 2.0f));
    for (WheelCollider* w : wheels_) {
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        // The emitter's disc lies on the road and throws the dust up and out.
        dust->transform().SetPositionAndRotation(hit.point + hit.normal * 0.1f, Quat::LookRotation(hit.normal, transform().forward()));
        dust->Emit(puffs);
    }
}
