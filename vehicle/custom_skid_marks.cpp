// CustomSkidMarks: find the parts, then one section per grounded step.
#include "vehicle/custom_skid_marks.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

using namespace engine;

void CustomSkidMarks::Start() {
    wheelCollider = gameObject()->GetComponent<WheelCollider>();
    skidmarks = FindObjectOfType<Skidmarks>();
}

void CustomSkidMarks::FixedUpdate() {
    if (!skidmarks || !wheelCollider) return;
    WheelHit hit;
    if (!wheelCollider->GetGroundHit(hit)) {
        lastSkidmark = -1;
        return;
    }
    wheelSlipAmountSideways = 1;
    wheelSlipAmountForward = 1;
    Vec3 pos = hit.point + Vec3(2, 2, 2) * Time::deltaTime;
    float intensity = wheelSlipAmountSideways * 0.5f + wheelSlipAmountForward / 2.5f;
    lastSkidmark = skidmarks->AddSkidMark(pos, hit.normal, intensity, lastSkidmark);
}
