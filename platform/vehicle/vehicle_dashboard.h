// VehicleDashboard: the HUD's link to the vehicle it shows. Each frame it
// copies speed, engine rpm, gear and nitro from `vehicle` for the gauges.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object.h"

namespace engine {

class VehicleController;

class VehicleDashboard : public Behaviour {
public:
    Weak<VehicleController> vehicle;
    float speed = 0;  // km/h
    float rpm = 0;
    int gear = 0;     // 1-based forward gear, -1 reverse
    float nitro = 0;  // 0..1
    void Update() override;
};

}  // namespace engine
