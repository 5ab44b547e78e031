// CarStayUpright: on the vehicle's root. A vehicle that has lain tilted past
// horizontal and nearly still for `waitTime` seconds of game time is lifted
// one unit and set level on its heading, every frame until it is OK again.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/runtime/behaviour.h"

class CarStayUpright : public engine::Behaviour {
public:
    float waitTime = 3;
    float velocityThreshold = 1;  // world units per second
    float updateFrequency = 0.5f; // not used
    float lastOkTime = 0;         // scaled game time
    engine::Rigidbody* m_rigidbody = nullptr;
    engine::Transform* m_transform = nullptr;

    void Start() override;
    void Update() override;
};
