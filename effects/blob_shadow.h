// BlobShadow: on a vehicle, a soft dark patch on whatever lies under it, for
// the quality levels where the sun casts no shadows. Without it a car on the
// lowest settings floats over the road and the eye cannot tell how high a
// jump is. The patch lies on the surface below (a ray straight down from
// the vehicle, past the vehicle's own colliders), turns with the vehicle's
// heading, and fades and spreads as the vehicle rises, gone at `reach`.
#pragma once

#include "platform/render/renderer.h"
#include "platform/runtime/behaviour.h"

class BlobShadow : public engine::Behaviour {
public:
    engine::MeshRenderer* patch = nullptr;  // a flat quad facing up, under the vehicle
    float reach = 12;                       // metres above the surface where the patch has faded out
    float darkness = 0.75f;                 // the patch's alpha with the wheels on the ground
    float lift = 0.04f;                     // above the surface, against z-fighting

    void LateUpdate() override;
    // Whether the patch is drawn this frame (at the last LateUpdate).
    bool shown() const { return patch && patch->enabled(); }
};
