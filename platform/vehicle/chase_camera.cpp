// ChaseCamera: third-person and orbit follow of the player's vehicle.
#include "platform/vehicle/chase_camera.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace engine {

void ChaseCamera::Awake() {
    if (!cameraObject) cameraObject = gameObject()->FindChild("Camera");
    if (!cameraObject) cameraObject = gameObject()->CreateChild("Camera");
}

void ChaseCamera::SetPlayerCar(GameObject* car) {
    playerCar_ = car;
    rideAlong = false;  // a new car starts on the ground, not round a loop
    ride_ = 0;
    if (car) yaw_ = car->transform.eulerAngles().y;
}

Transform* ChaseCamera::playerCar() const {
    GameObject* car = playerCar_.get();
    return car ? &car->transform : nullptr;
}

void ChaseCamera::OnDrag(Vec2 delta) {
    orbitX += delta.x * orbitXSpeed * orbitSensitivity;
    orbitY = Mathf::Clamp(orbitY - delta.y * orbitYSpeed * orbitSensitivity, -10.0f, 80.0f);
}

void ChaseCamera::LateUpdate() {
    Transform* car = playerCar();
    if (!car) return;
    Vec3 target = car->position();
    Quat rot;
    float distance;
    float blend = rideBlendSeconds > 0 ? Time::deltaTime / rideBlendSeconds : 1.0f;
    ride_ = Mathf::MoveTowards(ride_, rideAlong ? 1.0f : 0.0f, blend);
    if (ride_ > 0) {
        Vec3 up = car->up();
        float behind = Mathf::Lerp(tpsDistance, rideDistance, ride_);
        float above = Mathf::Lerp(tpsHeight, rideHeight, ride_);
        transform().SetPosition(target - car->forward() * behind + up * above);
        transform().LookAt(target + up, up);
        // The car is upright again when it is let go: the third-person
        // follow then starts from its heading, with no swing round.
        yaw_ = car->eulerAngles().y;
        return;
    }
    if (cameraMode == CameraMode::TPS) {
        yaw_ = Mathf::LerpAngle(yaw_, car->eulerAngles().y, tpsRotationDamping * Time::deltaTime);
        rot = Quat::Euler(10, yaw_, 0);
        distance = tpsDistance;
        Vec3 pos = target - (Quat::Euler(0, yaw_, 0) * Vec3::forward()) * distance + Vec3(0, tpsHeight, 0);
        transform().SetPosition(pos);
        transform().LookAt(target + Vec3(0, 1, 0));
        return;
    }
    rot = Quat::Euler(orbitY, car->eulerAngles().y + orbitX, 0);
    distance = orbitDistance;
    transform().SetPosition(target - rot * Vec3::forward() * distance);
    transform().SetRotation(rot);
}

}  // namespace engine
