// Cameramovement: start, the flights frame by frame, slow motion, end.
#include "vehicle/cameramovement.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/chase_camera.h"
#include "run/run_links.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/vehicle_run_links.h"

using namespace engine;

// A shot is a small state machine on two flags: Place flies the stunt camera out and holds it, Go
// flies it back. StartAction and StopAction only set the state, and Update does the moving. Slow
// motion runs through delayed calls, Deactive and then Active, so it can outlast the flag that
// began it. The lookup includes inactive objects and gives null until a player vehicle exists.
Cameramovement* PlayerCameramovement() {
    PlayerVehicleManager* manager = PlayerVehicleManager::instance;
    if (!manager || !manager->PlayerVehicle) return nullptr;
    return manager->PlayerVehicle->GetComponentInChildren<Cameramovement>(true);
}

ChaseCamera* SceneChaseCamera() { return FindObjectOfType<ChaseCamera>(true); }

void Cameramovement::Awake() {
    // The hook captures nothing and searches the vehicle it is given, so it isn't tied to this
    // instance; false means that vehicle has no stunt camera.
    VehicleRunLinks::stopStuntCamera = [](GameObject& vehicle) {
        auto* shot = vehicle.GetComponentInChildren<Cameramovement>(true);
        if (!shot) return false;
        shot->StopAction();
        if (shot->Camera) shot->Camera->SetActive(false);
        return true;
    };
    RunLinks::jumpEvent = &OnJumpEvent;
}

Transform* Cameramovement::Vehicle() const {
    PlayerVehicleManager* manager = PlayerVehicleManager::instance;
    if (manager && manager->PlayerVehicle) return &manager->PlayerVehicle->transform;
    return gameObject()->root() ? &gameObject()->root()->transform : nullptr;
}

void Cameramovement::StartAction(int camId) {
    if (camId == -1) camId = Random::Range(0, 3);
    // A return flight still under way is cancelled, or Update would move the camera both ways in
    // one frame.
    Go = false;
    ran = camId;
    ChaseCamera* chase = chaseCamera_.Get();
    // Starting from the chase camera's pose keeps the view from jumping at the switch.
    if (Camera && chase) Camera->transform.SetPositionAndRotation(chase->transform().position(), chase->transform().rotation());
    if (Camera) Camera->SetActive(true);
    if (chase && chase->cameraObject) chase->cameraObject->SetActive(false);
    Place = true;
    TimeScaleUp = 0.6f;
    if (OnJumpEvent.listenerCount() > 0) OnJumpEvent.Invoke();
}

void Cameramovement::StopAction() {
    Place = false;
    Go = true;
}

void Cameramovement::Update() {
    if (!Camera) return;
    Transform& cam = Camera->transform;
    if (Place && ran >= 0 && ran < int(Target.size()) && Target[ran]) {
        Vec3 point = Target[ran]->transform.position();
        cam.SetPosition(Vec3::MoveTowards(cam.position(), point, flyOutPerFrame));
        if (Transform* v = Vehicle()) cam.LookAt(v->position());
        // This repeats every frame the camera sits at the point, so slow motion is set again after
        // an Active call has put time back to 1.
        if (Vec3::Distance(cam.position(), point) < 0.001f && Place) Invoke(&Cameramovement::Deactive, 0);
    }
    if (Go) {
        ChaseCamera* chase = chaseCamera_.Get();
        GameObject* chaseCam = chase ? chase->cameraObject : nullptr;
        // Go stays set here, so the return is tried again next frame.
        if (!chaseCam) return;
        Vec3 home = chaseCam->transform.position();
        cam.SetPosition(Vec3::MoveTowards(cam.position(), home, flyBackPerFrame));
        if (Target2) cam.LookAt(Target2->transform.position());
        if (Vec3::Distance(cam.position(), home) < 0.0001f) {
            Camera->SetActive(false);
            chaseCam->SetActive(true);
            Go = false;
        }
    }
}

void Cameramovement::Deactive() {
    // The shot may have ended between the Invoke and this call; slowing time then would affect
    // normal driving.
    if (!Place) return;
    Time::timeScale = slowMotion;
    Invoke(&Cameramovement::Active, TimeScaleUp);
}

void Cameramovement::Active() { Time::timeScale = 1; }
