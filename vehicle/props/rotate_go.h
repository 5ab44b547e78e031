// RotateGO: spins a decoration at `speed` degrees per second of scaled time
// about its own -Y axis.
#pragma once

#include "platform/runtime/behaviour.h"

class RotateGO : public engine::Behaviour {
public:
    float speed = 10;  // degrees per second

    void Update() override;
};
