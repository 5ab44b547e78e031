// RiderLean: a motorbike's rider leans into the turn he steers, more the
// faster he rides, and sits up again as the bars come straight. On the
// "MainBody/Rider" object of a bike, which pivots about the seat.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class VehicleController;
}

namespace content {

class RiderLean : public engine::Behaviour {
public:
    engine::VehicleController* controller = nullptr;
    float maxLean = 24;       // degrees at full steering and speed
    float fullLeanSpeed = 40; // km/h from which the lean is full
    float leanRate = 80;      // degrees per second (scaled time)
    float lean = 0;           // current lean, degrees, positive to the right

    void Update() override;
};

}  // namespace content
