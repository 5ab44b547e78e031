// FieldOfViewWithTime: reset on activation, narrowed every physics step.
#include "vehicle/field_of_view_with_time.h"

#include "platform/runtime/time.h"

using namespace engine;

// Restarts the zoom at every enable and then narrows it each physics step, tracking the value even
// without a camera.
void FieldOfViewWithTime::OnEnable() {
    currentFieldOfView = StartFielOfView;
    if (camera) camera->fieldOfView = currentFieldOfView;
}

void FieldOfViewWithTime::FixedUpdate() {
    // From 60 at 20 per second, the floor of 20 is reached after 2 s.
    currentFieldOfView = std::max(currentFieldOfView - narrowingPerSecond * Time::deltaTime, narrowest);
    if (camera) camera->fieldOfView = currentFieldOfView;
}
