// SmoothLookAt: one eased turn per frame.
#include "vehicle/smooth_look_at.h"

#include "platform/runtime/time.h"

using namespace engine;

void SmoothLookAt::LateUpdate() {
    if (!target) return;
    Vec3 toTarget = target->position() - transform().position();
    // With the target on the same spot there is no direction to look along, so the rotation stays.
    if (toTarget.SqrMagnitude() < 1e-10f) return;
    if (!smooth) {
        transform().LookAt(target->position());
        return;
    }
    Quat look = Quat::LookRotation(toTarget);
    // Covers a share of the remaining turn: at 60 frames per second, 6 / 60 closes a tenth of it.
    transform().SetRotation(Quat::Slerp(transform().rotation(), look, Time::deltaTime * damping));
}
