// LookAt: keeps its object aimed at a target every frame; switched off, it
// straightens back to its parent's orientation.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

class LookAt : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;

    void Update() override;
    void OnDisable() override;
};
