// CameraInTrigger: the volume before a jump that starts the player's stunt
// camera shot (never for an opponent, never in the race against opponents).
// Its own Place flag drives an authored-only variant of the fly-out that
// nothing in the game switches on.
#pragma once

#include "platform/render/camera.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class CameraInTrigger : public engine::Behaviour {
public:
    int CamId = -1;                    // placement point, -1 = random
    // Authored-only fly-out:
    float TimeScaleUp = 0.6f;          // scaled seconds of slow motion it gives
    engine::Camera* ReturnCamera = nullptr;  // where the authored return flies to
    bool Place = false;
    int ran = 0;
    engine::GameObject* CameraOut = nullptr;      // authored, not read
    engine::GameObject* TimescaleDown = nullptr;  // authored, not read

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void Deactive();
    void Active();
};
