// IkTarget: aims a rider's bone (head, arm) at a target after every frame,
// on top of whatever the animation did to it.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

class IkTarget : public engine::Behaviour {
public:
    engine::Transform* bone = nullptr;
    engine::Transform* targetTransform = nullptr;

    void LateUpdate() override;
};
