// CarStayUpright: on the vehicle's root. A vehicle that has lain tipped over
// (on its side or roof) and nearly still for `waitTime` seconds of game time
// is lifted one unit and set level on its heading, every frame until it is
// OK again.
//
// Tipped over means tilted `tippedTilt` degrees or more from upright, not just
// past horizontal: a car on its side never lies at exactly 90 degrees, it
// rests propped on the edge of its body and its lower wheels at about 80, so
// a watchdog that waited for its up vector to point below the horizon would
// leave it there for good. Righting sets it level (pitch removed too), so a
// vehicle stuck nose-down is not put back at the same pitch and lifted again
// every frame.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/runtime/behaviour.h"

class CarStayUpright : public engine::Behaviour {
public:
    float waitTime = 3;
    float velocityThreshold = 1;  // world units per second
    float updateFrequency = 0.5f; // not used
    float tippedTilt = 60;        // degrees from upright at which the vehicle counts as tipped over
    float lastOkTime = 0;         // scaled game time
    engine::Rigidbody* m_rigidbody = nullptr;
    engine::Transform* m_transform = nullptr;

    void Start() override;
    void Update() override;

private:
    void SetLevel();
};
