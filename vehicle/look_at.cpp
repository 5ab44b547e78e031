// LookAt: aim, and reset when switched off.
#include "vehicle/look_at.h"

using namespace engine;

void LookAt::Update() {
    if (target) transform().LookAt(target->position());
}

void LookAt::OnDisable() { transform().SetLocalRotation(Quat::identity()); }
