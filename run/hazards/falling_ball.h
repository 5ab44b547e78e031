// FallingBall: a heavy ball hauled up above the road, dropped onto it, left
// lying a moment and hauled up again, over and over. It moves its own object
// along its parent's up axis, in physics steps (scaled time), so a player can
// learn the rhythm and time the pass.
#pragma once

#include "platform/runtime/behaviour.h"

class FallingBall : public engine::Behaviour {
public:
    float top = 14;          // metres above the road while it hangs
    float bottom = 1.3f;     // resting on the road (its radius)
    float hangSeconds = 1.6f;
    float lieSeconds = 1.0f;
    float haulSeconds = 2.0f;
    float phase = 0;         // seconds into the cycle at the start

    float Height() const;    // where the cycle puts it now
    float CycleSeconds() const;

    void Start() override;
    void FixedUpdate() override;

private:
    float FallSeconds() const;
    float t_ = 0;
};
