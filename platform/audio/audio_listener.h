// AudioListener: the ears of the scene. The game sets the two statics: the
// master volume (the settings' sound switch sets 0 or 1) and pause (the
// pause menu), which holds every source that does not ignore it.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static inline float volume = 1;    // 0..1, multiplies every source
    static inline bool pause = false;  // sources hold their place while set
};

}  // namespace engine
