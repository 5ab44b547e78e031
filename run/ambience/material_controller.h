// MaterialController: a pulsing surface. The renderer's second material swings
// from `material1` to `material2` and back, once every 2 x `duration` seconds
// of scaled game time.
#pragma once

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/behaviour.h"

class MaterialController : public engine::Behaviour {
public:
    engine::MaterialPtr material1;
    engine::MaterialPtr material2;
    float duration = 2;  // seconds from one material to the other
    engine::Renderer* rend = nullptr;

    void Update() override;
};
