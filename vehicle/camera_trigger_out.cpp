// CameraTriggerOut: shot end, then the authored-only return.
#include "vehicle/camera_trigger_out.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "vehicle/cameramovement.h"

using namespace engine;

// Entry only flips flags on the player's stunt camera, whose own Update then flies it back. The
// Update here is a separate return, run by this object's Go and ending at CameraIn's ReturnCamera.
void CameraTriggerOut::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("PlayerCollider")) return;
    if (MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER) return;
    if (Cameramovement* shot = PlayerCameramovement()) {
        // Both flags change together, since a Place left set would keep pulling the camera back
        // out.
        shot->Place = false;
        shot->Go = true;
    }
}

void CameraTriggerOut::Update() {
    if (!Go) return;
    Cameramovement* shot = PlayerCameramovement();
    if (!shot || !shot->Camera || !CameraIn || !CameraIn->ReturnCamera) return;
    Transform& cam = shot->Camera->transform;
    Vec3 home = CameraIn->ReturnCamera->transform().position();
    cam.SetPosition(Vec3::MoveTowards(cam.position(), home, Cameramovement::flyBackPerFrame));
    if (shot->Target2) cam.LookAt(shot->Target2->transform.position());
    if (Vec3::Distance(cam.position(), home) < 0.0001f) {
        shot->Camera->SetActive(false);
        CameraIn->ReturnCamera->gameObject()->SetActive(true);
        // Without this, the camera swap would repeat every frame.
        Go = false;
    }
}
