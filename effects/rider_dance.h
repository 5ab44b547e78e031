// RiderDance: on the win celebration's rider figure. The figure sways from
// side to side, bobs on its knees and waves both arms over its head, on
// scaled game time, so a slow-motion finish slows the dance with it.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class RiderDance : public engine::Behaviour {
public:
    engine::GameObject* body = nullptr;      // everything above the feet: sways and bobs
    engine::GameObject* leftArm = nullptr;   // pivots at the shoulder
    engine::GameObject* rightArm = nullptr;
    float beatsPerSecond = 2;                // one bob per beat
    float swayDegrees = 18;                  // each way
    float bobMetres = 0.07f;

    void OnEnable() override { beat_ = 0; }
    void Update() override;

private:
    float beat_ = 0;  // beats danced since the figure came on
};
