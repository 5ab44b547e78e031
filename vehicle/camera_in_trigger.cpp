// CameraInTrigger: shot start, then the authored-only fly-out.
#include "vehicle/camera_in_trigger.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/cameramovement.h"

using namespace engine;

// Entry hands the shot to the player's stunt camera, whose own Update flies it. The Update here is
// a second flight of that same camera, gated by this object's Place. On arrival it goes through
// Deactive, which slows time and schedules Active to restore it.
void CameraInTrigger::OnTriggerEnter(Collider& other) {
    auto* vehicle = other.gameObject()->root()->GetComponent<VehicleController>();
    if (!vehicle || vehicle->aiController) return;
    if (MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER) return;
    if (Cameramovement* shot = PlayerCameramovement()) shot->StartAction(CamId);
}

void CameraInTrigger::Update() {
    if (!Place) return;
    Cameramovement* shot = PlayerCameramovement();
    // ran indexes the shot's list, not one held here, so range and entry are checked before use.
    if (!shot || !shot->Camera || ran < 0 || ran >= int(shot->Target.size()) || !shot->Target[ran]) return;
    Transform& cam = shot->Camera->transform;
    Vec3 point = shot->Target[ran]->transform.position();
    cam.SetPosition(Vec3::MoveTowards(cam.position(), point, Cameramovement::flyOutPerFrame));
    if (Transform* v = shot->Vehicle()) cam.LookAt(v->position());
    if (Vec3::Distance(cam.position(), point) < 0.001f) Invoke(&CameraInTrigger::Deactive, 0);
}

void CameraInTrigger::Deactive() {
    Time::timeScale = Cameramovement::slowMotion;
    // The delay is in scaled seconds: 0.6 at time scale 0.4 lasts 1.5 real seconds.
    Invoke(&CameraInTrigger::Active, TimeScaleUp);
}

void CameraInTrigger::Active() { Time::timeScale = 1; }
