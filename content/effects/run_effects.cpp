// Rain, speed streaks and confetti.
#include "content/effects/run_effects.h"

#include "content/effects/effect_art.h"
#include "effects/finish_confetti.h"
#include "effects/rain_ahead.h"
#include "effects/speed_blur.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/runtime/engine.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// A unit square in the x-y plane facing -z (towards a camera behind it).
engine::MeshPtr LensQuad() {
    auto m = std::make_shared<engine::Mesh>("SpeedStreaks");
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->triangles = {0, 2, 1, 1, 2, 3};  // clockwise seen from the camera
    m->RecalculateBounds();
    return m;
}

}  // namespace

void AddRainFall(GameObject& emitter) {
    // The weather turns the emitter with the camera's heading; the drops
    // leave from a disc of its own, facing down.
    GameObject* sky = emitter.CreateChild("Drops");
    sky->transform.SetLocalEulerAngles({90, 0, 0});
    auto* drops = sky->AddComponent<ParticleSystem>();
    drops->material = StreakParticleMaterial();
    drops->startLifetime = 1.3f;
    drops->startSpeed = 20;
    drops->startSize = 0.035f;
    drops->startColor = {0.78f, 0.84f, 0.95f, 0.55f};
    drops->gravityModifier = 1;
    drops->randomness = 0.2f;
    drops->stretch = 0.045f;  // a drop is drawn as the streak it makes in a glance
    drops->emissionRate = 1600;
    drops->maxParticles = 2200;
    drops->shapeAngle = 4;
    drops->shapeRadius = 20;
    drops->seed = 7;
    sky->AddComponent<RainAhead>();
}

void AddSpeedBlur(GameObject& camera) {
    GameObject* quad = camera.CreateChild("SpeedStreaks");
    auto* overlay = engine::AddMeshRenderer(*quad, LensQuad(), SpeedStreaksMaterial());
    overlay->castShadows = false;
    overlay->receiveShadows = false;
    overlay->SetEnabled(false);
    camera.AddComponent<SpeedBlur>()->overlay = overlay;
}

void AddFinishConfetti() {
    GameObject* root = engine::CreateGameObject("FinishConfetti");
    auto* flakes = root->AddComponent<ParticleSystem>();
    flakes->playOnAwake = false;  // bursts only at a win
    flakes->emissionRate = 0;
    flakes->material = FlakeParticleMaterial();
    flakes->startLifetime = 4.5f;
    flakes->startSpeed = 10;
    // Strips a bit longer than the squares were, drawn along their flight
    // (a short streak while they shoot up); the flutter turns them edge on
    // and back as they tumble down.
    flakes->startSize = 0.24f;
    flakes->stretch = 0.02f;
    flakes->endAlpha = 0.6f;
    flakes->gravityModifier = 0.25f;
    flakes->drag = 1.4f;
    flakes->flutter = 9;
    flakes->randomness = 0.5f;
    flakes->shapeRadius = 1.2f;
    flakes->shapeAngle = 40;
    flakes->maxParticles = 700;
    flakes->palette = {{0.95f, 0.2f, 0.25f, 1}, {1, 0.8f, 0.1f, 1}, {0.2f, 0.75f, 0.3f, 1},
                       {0.2f, 0.5f, 1, 1},      {0.9f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}};
    flakes->seed = 5;
    root->AddComponent<FinishConfetti>()->confetti = flakes;
}

}  // namespace content
