// RotateArround: keeps a decoration orbiting its target about the world up
// axis at `speedMod` degrees per second, always around where the target is now.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class RotateArround : public engine::Behaviour {
public:
    engine::GameObject* target = nullptr;
    float speedMod = 10;  // degrees per second of scaled time

    void Start() override;
    void Update() override;
};
