// The flash of each countdown step: switched on, the image lights up at
// `peakAlpha` and fades out over `fadeSeconds` of real time (the countdown
// runs on real time), so the grid stays in view behind the count. The start
// sequence switches it off and on again for every step, which restarts it.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class Image;
}

class CountdownFlash : public engine::Behaviour {
public:
    engine::Image* image = nullptr;  // the Image on the same object when unset
    float peakAlpha = 0.45f;
    float fadeSeconds = 0.35f;

    void OnEnable() override;
    void Update() override;

private:
    float left_ = 0;  // real seconds of fade still to go
};
