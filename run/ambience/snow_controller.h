// SnowController: keeps the rain emitter over the camera, a little behind it,
// turned with the camera's heading, so the rain falls wherever the player looks.
#pragma once

#include "platform/render/camera.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class SnowController : public engine::Behaviour {
public:
    engine::Camera* Camera = nullptr;                     // the camera to follow
    engine::GameObject* RainFallParticleSystem = nullptr;  // the emitter; may be empty
    float RainHeight = 25;                                 // metres above the camera
    float RainForwardOffset = -7;                          // metres along the emitter's forward

    void Update() override;
};
