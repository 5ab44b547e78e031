// CustomSkidMarks: find the parts, then one section per slipping step.
#include "vehicle/custom_skid_marks.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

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
    wheelSlipAmountSideways = Mathf::Clamp01(std::fabs(hit.sidewaysSlip));
    wheelSlipAmountForward = Mathf::Clamp01(std::fabs(hit.forwardSlip));
    const float slip = std::max(wheelSlipAmountSideways, wheelSlipAmountForward);
    if (slip <= startSlipValue) {
        lastSkidmark = -1;  // gripping: no rubber on the road
        return;
    }
    // Faint at the edge of grip, darkest in a full slide.
    float intensity = Mathf::Clamp01((slip - startSlipValue) / (1 - startSlipValue) * 0.8f + 0.2f);
    Vec3 pos = hit.point + Vec3(2, 2, 2) * Time::deltaTime;
    lastSkidmark = skidmarks->AddSkidMark(pos, hit.normal, intensity, lastSkidmark);
}
