// RampController and RampTrigger: a fixed scene camera beside a ramp that is
// switched on for 3 s when the player's vehicle drives over the trigger, and
// smoothly follows it. A second pass during the shot ends it at once.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "vehicle/smooth_look_at.h"

class RampController : public engine::Behaviour {
public:
    engine::GameObject* camera = nullptr;  // the ramp camera, off between shots
    SmoothLookAt* smooth = nullptr;        // the ramp camera's look-at
    bool isCameraSwitched = false;

    static constexpr float shotLength = 3;  // scaled seconds

    void Start() override;
    // Starts a shot on `other` (or ends the running one).
    void SwitchCamera(engine::GameObject* other);
    void ResetCamera();
};

class RampTrigger : public engine::Behaviour {
public:
    RampController* ramp = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
