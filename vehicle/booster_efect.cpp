// BoosterEfect: on, every physics step, off.
#include "vehicle/booster_efect.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

using namespace engine;

// Enabling and disabling swap two fixed particle looks, while physics steps set the stretch
// between them.
void BoosterEfect::OnEnable() {
    if (!particle) return;
    particle->startSpeed = 40;
    particle->startSize = 0.3f;
}

void BoosterEfect::FixedUpdate() {
    // Computed afresh, not added up: speed 50 with a 0.02 s step gives 2, then capped by
    // maxZscale.
    zScale = Mathf::Clamp(1 + speed * Time::deltaTime, 1.0f, maxZscale);
    transform().SetLocalScale({1, 1, zScale});
}

void BoosterEfect::OnDisable() {
    if (particle) {
        particle->startSpeed = 10;
        particle->startSize = 0.9f;
    }
    transform().SetLocalScale({1, 1, 1});
}
