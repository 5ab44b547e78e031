// Rotator: the swing of the frame.
#include "vehicle/props/rotator.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <cmath>

void Rotator::Update() {
    _Time += engine::Time::deltaTime;
    // A zero period has no swing; the prop holds still rather than spin on NaN.
    if (_Period == 0) return;
    transform().SetLocalRotation(engine::Quat::Euler(0, 0, std::sin(_Time / _Period) * _Angle));
}
