// Hides its own object a fixed time after it was shown (scaled time).
#pragma once

#include "platform/runtime/behaviour.h"

class SelfDeactivator : public engine::Behaviour {
public:
    float deactiveTime = 0;  // seconds of scaled time

    void OnEnable() override;
    void DeAcativeSelf();
};
