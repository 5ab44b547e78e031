// RainAhead: on the rain's emitter, under the object that the weather keeps
// over the camera. Drops fall for a second or so, and a car at speed would
// leave them all behind: the emitter moves ahead along the camera's travel by
// the way it covers in `leadSeconds`, and sits `ahead` of the carrier (which
// the weather keeps behind the camera), so the drops reach eye level around
// and ahead of the camera wherever it is going.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

class RainAhead : public engine::Behaviour {
public:
    float leadSeconds = 1.0f;  // about a drop's fall to eye level
    float ahead = 9;           // world units along the carrier's forward, moving or not
    float smoothing = 4;       // per second: how fast the lead follows a change of speed

    void LateUpdate() override;

private:
    bool started_ = false;
    engine::Vec3 last_;
    engine::Vec3 velocity_;
};
