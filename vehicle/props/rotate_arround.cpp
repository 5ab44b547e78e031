// RotateArround: facing the target once, then orbiting it every frame.
#include "vehicle/props/rotate_arround.h"

#include "platform/runtime/time.h"

void RotateArround::Start() {
    if (target) transform().LookAt(target->transform.position());
}

void RotateArround::Update() {
    if (!target) return;
    transform().RotateAround(target->transform.position(), engine::Vec3::up(),
                             speedMod * engine::Time::deltaTime);
}
