// CustomSkidMarks: on a wheel collider that leaves a tyre track. Every physics
// step while the wheel touches the ground it adds a section to the scene's
// skid-mark builder, at one fixed intensity whatever the slip; leaving the
// ground ends the strip, and the next landing starts a new one.
#pragma once

#include "platform/physics/wheel_collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/skid_marks.h"

class CustomSkidMarks : public engine::Behaviour {
public:
    engine::WheelCollider* wheelCollider = nullptr;  // on this object (first frame)
    engine::Skidmarks* skidmarks = nullptr;          // the scene's builder; none = no tracks
    int lastSkidmark = -1;                           // previous section, -1 = no open strip
    float wheelSlipAmountSideways = 0;
    float wheelSlipAmountForward = 0;
    float startSlipValue = 0.25f;                    // not used

    void Start() override;
    void FixedUpdate() override;
};
