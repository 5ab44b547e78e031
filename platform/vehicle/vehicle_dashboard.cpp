// VehicleDashboard: gauges read from the shown vehicle.
#include "platform/vehicle/vehicle_dashboard.h"

#include "platform/vehicle/vehicle_controller.h"

namespace engine {

void VehicleDashboard::Update() {
    VehicleController* v = vehicle.get();
    if (!v) return;
    speed = v->speed;
    rpm = v->engineRPM;
    gear = v->direction < 0 && v->forwardSpeed() < 0 ? -1 : v->currentGear + 1;
    nitro = v->nitroAmount / 100.0f;
}

}  // namespace engine
