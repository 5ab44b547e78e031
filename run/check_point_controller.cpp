// Course state of the scene.
#include "run/check_point_controller.h"

#include "platform/audio/audio_source.h"
#include "run/check_point.h"
#include "vehicle/vehicle_run_links.h"

// Publishes the scene's course state to vehicle recovery through two callbacks, installed on
// waking and withdrawn on destruction.
void CheckPointController::Awake() {
    instance = this;
    // Vehicle recovery reads the course through these links.
    VehicleRunLinks::resetPoint = [] { return instance ? instance->resetPoint : nullptr; };
    VehicleRunLinks::isLevelComplete = [] { return CheckPoint::isLevelComplete; };
}

void CheckPointController::OnDestroy() {
    // Another controller may have woken since and taken over `instance` and the links; clearing
    // them here would cut off its recovery.
    if (instance != this) return;
    instance = nullptr;
    VehicleRunLinks::resetPoint = nullptr;
    VehicleRunLinks::isLevelComplete = nullptr;
}

void CheckPointController::PlayPickSound() {
    if (pickAudioSource) pickAudioSource->Play();
}

void CheckPointController::setResetPoint(engine::GameObject* point) { resetPoint = point; }
