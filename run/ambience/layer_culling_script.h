// LayerCullingScript: per-layer view distances for its camera, so small
// scenery stops being drawn well before the far plane (cheap rendering on phones).
#pragma once

#include "platform/runtime/behaviour.h"

class LayerCullingScript : public engine::Behaviour {
public:
    void Start() override;
};
