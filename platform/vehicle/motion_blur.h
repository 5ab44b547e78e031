// MotionBlur: the chase camera's motion-blur image effect. The game switches
// it on and off (enabled) while the vehicle boosts; `blurAmount` is how much
// of the last frame is blended in by a renderer that draws the effect.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {

class MotionBlur : public Behaviour {
public:
    float blurAmount = 0.6f;  // 0..1
};

}  // namespace engine
