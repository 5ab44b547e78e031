// SnowController: the emitter's pose, every frame.
#include "run/ambience/snow_controller.h"

void SnowController::Update() {
    if (!RainFallParticleSystem || !Camera) return;
    engine::Transform& rain = RainFallParticleSystem->transform;
    const engine::Transform& eye = Camera->transform();
    rain.SetPosition(eye.position());
    // The offset is along the emitter's own axes, as it was turned last frame.
    rain.Translate({0, RainHeight, RainForwardOffset});
    rain.SetEulerAngles({0, eye.eulerAngles().y, 0});
}
