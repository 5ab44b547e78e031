// The star's pick-up burst.
#include "content/effects/pickup_effects.h"

#include "content/effects/effect_art.h"
#include "effects/pickup_burst.h"
#include "platform/render/particle_system.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// A system that only ever fires bursts (PickupBurst), in world space so the
// glints stay where the star was while the car drives on.
ParticleSystem* BurstSystem(GameObject& parent, const char* name) {
    auto* ps = parent.CreateChild(name)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    return ps;
}

Color Lighter(Color c, float towardsWhite) {
    return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite, c.b + (1 - c.b) * towardsWhite, 1};
}

}  // namespace

void AddStarPickEffect(GameObject& effect, Color starColour) {
    starColour.a = 1;
    // One ring, grown from the star's size to a few metres, seen face on.
    ParticleSystem* ring = BurstSystem(effect, "Ring");
    ring->material = RingParticleMaterial();
    ring->startColor = Lighter(starColour, 0.25f);
    ring->startSize = 2.4f;
    ring->endSize = 3.2f;
    ring->endAlpha = 0;
    ring->startLifetime = 0.45f;
    ring->startSpeed = 0;
    ring->shapeRadius = 0;
    ring->maxParticles = 1;
    ring->seed = 11;

    // Glints thrown out in every direction, slowed by the air, shrinking as
    // they fade; some nearly white, as light caught on the star.
    ParticleSystem* glints = BurstSystem(effect, "Glints");
    glints->material = GlintParticleMaterial();
    glints->palette = {starColour, Lighter(starColour, 0.35f), Lighter(starColour, 0.8f)};
    glints->startSize = 0.55f;
    glints->endSize = 0.2f;
    glints->endAlpha = 0;
    glints->startLifetime = 0.8f;
    glints->startSpeed = 9;
    glints->drag = 3;
    glints->gravityModifier = 0.15f;
    glints->randomness = 0.6f;
    glints->shapeRadius = 0.6f;
    glints->shapeAngle = 180;
    glints->maxParticles = 48;
    glints->seed = 13;

    auto* burst = effect.AddComponent<PickupBurst>();
    burst->bursts = {{ring, 1}, {glints, 40}};
}

}  // namespace content
