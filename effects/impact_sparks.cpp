// ImpactSparks: one shower per hard knock.
#include "effects/impact_sparks.h"

#include "platform/physics/physics_types.h"
#include "platform/runtime/game_object.h"

#include <algorithm>

using namespace engine;

void ImpactSparks::OnCollisionEnter(Collision& collision) {
    if (!sparks) return;
    const float impact = collision.relativeVelocity.Magnitude();
    if (impact < minImpact) return;
    Vec3 at = transform().position();
    Vec3 away = Vec3::up();
    if (!collision.contacts.empty()) {
        at = collision.contacts[0].point;
        away = collision.contacts[0].normal;  // from the rail back towards the car
    }
    if (away.Magnitude() < 1e-4f) away = Vec3::up();
    // Sparks fly off the rail and up a little, not into it.
    Vec3 heading = (away.Normalized() + Vec3::up() * 0.5f).Normalized();
    sparks->transform().SetPositionAndRotation(at, Quat::LookRotation(heading, transform().forward()));
    sparks->Emit(std::clamp(int(impact * 3), 12, 48));
    ++hits;
}
