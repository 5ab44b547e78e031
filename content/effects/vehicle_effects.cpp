// Vehicle effects: flames at the tail, dust and sparks that the vehicle's
// behaviours move to where they happen.
#include "content/effects/vehicle_effects.h"

#include "content/effects/effect_art.h"
#include "effects/impact_sparks.h"
#include "effects/landing_dust.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

#include <vector>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// A jet of flame from one exhaust, blowing backwards. It lives in the
// exhaust's own space so it stays on the tail pipe at any speed.
void AddFlame(GameObject& flames, const char* name, Vec3 at, uint32_t seed) {
    GameObject* pipe = flames.CreateChild(name);
    pipe->transform.SetLocalPosition(at);
    pipe->transform.SetLocalEulerAngles({0, 180, 0});
    auto* jet = pipe->AddComponent<ParticleSystem>();
    jet->simulationSpace = engine::ParticleSimulationSpace::Local;
    jet->material = SoftParticleMaterial();
    jet->startLifetime = 0.22f;
    jet->startSpeed = 12;
    jet->startSize = 0.7f;
    jet->endSize = 0.25f;
    jet->endAlpha = 0;
    jet->randomness = 0.4f;
    jet->shapeRadius = 0.06f;
    jet->shapeAngle = 8;
    jet->stretch = 0.025f;
    jet->emissionRate = 220;
    jet->maxParticles = 80;
    jet->palette = {{1, 0.95f, 0.75f, 1}, {1, 0.7f, 0.15f, 0.95f}, {1, 0.45f, 0.05f, 0.9f}, {0.55f, 0.7f, 1, 0.9f}};
    jet->seed = seed;
}

// Where the exhausts are: at the back of the body's box, low down; a bike has one.
std::vector<Vec3> Exhausts(GameObject& vehicle) {
    GameObject* body = vehicle.FindChild("Body");
    auto* box = body ? body->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return {{0, 0.5f, -2}};
    const Vec3 c = box->center, s = box->size;
    const float y = c.y - s.y * 0.25f, z = c.z - s.z * 0.5f - 0.05f;
    if (s.x < 1) return {{s.x * 0.4f, y, z}};
    return {{-s.x * 0.3f, y, z}, {s.x * 0.3f, y, z}};
}

void AddLandingDust(GameObject& vehicle) {
    GameObject* cloud = vehicle.CreateChild("LandingDust");
    auto* dust = cloud->AddComponent<ParticleSystem>();
    dust->playOnAwake = false;  // puffs only when the vehicle lands
    dust->emissionRate = 0;
    dust->material = SoftParticleMaterial();
    dust->startLifetime = 1.4f;
    dust->startSpeed = 4;
    dust->startSize = 1.0f;
    dust->endSize = 3.5f;
    dust->endAlpha = 0;
    dust->drag = 2.5f;
    dust->gravityModifier = -0.03f;  // the dust drifts up a little as it spreads
    dust->randomness = 0.5f;
    dust->shapeRadius = 0.4f;
    dust->shapeAngle = 75;
    dust->maxParticles = 160;
    dust->startColor = Color(0.8f, 0.74f, 0.64f, 0.7f);
    dust->seed = 11;
    vehicle.AddComponent<LandingDust>()->dust = dust;
}

void AddSparks(GameObject& vehicle) {
    GameObject* shower = vehicle.CreateChild("Sparks");
    auto* sparks = shower->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;  // thrown only by a knock
    sparks->emissionRate = 0;
    sparks->material = SoftParticleMaterial();
    sparks->startLifetime = 0.45f;
    sparks->startSpeed = 9;
    sparks->startSize = 0.09f;
    sparks->endSize = 0.5f;
    sparks->endAlpha = 0.2f;
    sparks->gravityModifier = 1;
    sparks->randomness = 0.6f;
    sparks->shapeRadius = 0.1f;
    sparks->shapeAngle = 55;
    sparks->stretch = 0.035f;
    sparks->maxParticles = 120;
    sparks->palette = {{1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.25f, 1}, {1, 0.55f, 0.1f, 1}};
    sparks->seed = 23;
    vehicle.AddComponent<ImpactSparks>()->sparks = sparks;
}

}  // namespace

void AddVehicleEffects(GameObject& vehicle, GameObject& flames) {
    uint32_t seed = 3;
    int n = 0;
    for (Vec3 at : Exhausts(vehicle)) AddFlame(flames, n++ ? "FlameRight" : "FlameLeft", at, seed += 4);
    AddLandingDust(vehicle);
    AddSparks(vehicle);
}

}  // namespace content
