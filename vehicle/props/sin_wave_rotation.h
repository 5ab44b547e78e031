// SinWaveRotation: swings a decoration back and forth on a sine of game time,
// up to `maxRotation` degrees on each axis that `enableVector` lets through.
// Props that start at random wait up to 2 s so a row of them does not swing
// in step.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

class SinWaveRotation : public engine::Behaviour {
public:
    float speed = 2;             // radians of the sine per second
    float maxRotation = 45;      // degrees
    engine::Vec3 enableVector;   // per-axis share of the swing
    bool IsRandomStart = false;
    bool isStarted = true;

    void Start() override;
    void Update() override;
    // Starts the swing (the delayed call of a random start).
    void EnableAnimation();
};
