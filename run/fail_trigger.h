// On the player's vehicle: entering a fail zone offers the vehicle reset
// (the reset button lights up and pulses), and a vehicle that fell into one
// is put back at the last checkpoint by itself `resetDelay` seconds of game
// time later, unless the player pressed the reset first. Fail zones lie well
// under the course, so nothing that enters one can still land on the track.
// A fail zone never ends the run by itself.
#pragma once

#include "platform/runtime/behaviour.h"

class FailTrigger : public engine::Behaviour {
public:
    float resetDelay = 1.5f;  // scaled seconds from entering a fail zone to the reset

    // A fall is being timed.
    bool falling() const { return falling_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    bool falling_ = false;
    float fellAt_ = 0;    // scaled game time of the entry
    int resetsAtFall_ = 0;  // the vehicle manager's reset count then
};
