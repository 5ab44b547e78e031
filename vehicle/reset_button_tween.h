// ResetButtonTween: the reset button's attention pulse (a scale throb) that
// the reset highlight plays and pauses. A stand-in for an authored tween of
// the tweening kit; runs on real time so it keeps moving in slow motion.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

class ResetButtonTween : public engine::Behaviour {
public:
    float period = 0.8f;      // seconds per throb
    float amplitude = 0.12f;  // share of the scale added at the peak
    bool isPlaying = false;
    float elapsed = 0;

    void DOPlay() { isPlaying = true; }
    void DOPause() { isPlaying = false; }
    void Awake() override;
    void Update() override;

private:
    engine::Vec3 baseScale_{1, 1, 1};
};
