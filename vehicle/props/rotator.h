// Rotator: a pendulum swing of a decoration about its local Z axis, with
// amplitude `_Angle` degrees; one full swing takes 2 pi x `_Period` seconds.
#pragma once

#include "platform/runtime/behaviour.h"

class Rotator : public engine::Behaviour {
public:
    float _Angle = 0;   // degrees
    float _Period = 0;  // seconds per radian of the swing; authored non-zero
    float _Time = 0;    // scaled seconds swung so far

    void Update() override;
};
