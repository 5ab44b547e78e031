// CustomSkidMarks: on a wheel collider that leaves a tyre track. A tyre marks
// the road only while it slips: sliding sideways in a drift or a handbrake
// turn, spinning up under power, or locked under a hard brake. Every physics
// step while the wheel touches the ground and slips by more than
// `startSlipValue` it adds a section to the scene's skid-mark builder, as dark
// as the slip is strong; a tyre that grips again, or leaves the ground, ends
// its strip, and the next slide starts a new one.
#pragma once

#include "platform/physics/wheel_collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/skid_marks.h"

class CustomSkidMarks : public engine::Behaviour {
public:
    engine::WheelCollider* wheelCollider = nullptr;  // on this object (first frame)
    engine::Skidmarks* skidmarks = nullptr;          // the scene's builder; none = no tracks
    int lastSkidmark = -1;                           // previous section, -1 = no open strip
    float wheelSlipAmountSideways = 0;               // this step's sideways slip, 0..1
    float wheelSlipAmountForward = 0;                // this step's spin or lock, 0..1
    float startSlipValue = 0.25f;                    // the slip a mark starts at

    void Start() override;
    void FixedUpdate() override;
};
