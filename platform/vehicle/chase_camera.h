// ChaseCamera: moves its object (the camera rig) after the player's vehicle,
// in third-person (behind and above, turning with the car) or orbit mode
// (dragged around the car). The camera itself is the rig's child object
// `cameraObject`, which stunt shots switch off and on. Runs in LateUpdate,
// after the vehicles moved.
//
// While `rideAlong` is set (a loop carries the car round), the rig rides in
// the car's own frame in either mode: behind it along the road and above it
// along its roof, rolling with it. Round a loop "above the roof" is towards
// the loop's middle, so the lens stays inside the loop instead of swinging
// out behind the road the car is driving on. It rides a little closer and
// higher than the third-person follow, clear of the road curving up behind
// the car, and eases between the two over `rideBlendSeconds`.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace engine {

class GameObject;
class Transform;

class ChaseCamera : public Behaviour {
public:
    enum class CameraMode { TPS, ORBIT };
    CameraMode cameraMode = CameraMode::TPS;
    GameObject* cameraObject = nullptr;  // made as child "Camera" in Awake when unset
    float tpsDistance = 6.5f;
    float tpsHeight = 2.0f;
    float tpsRotationDamping = 3.0f;  // per second
    float orbitDistance = 8.0f;
    float orbitXSpeed = 0.25f, orbitYSpeed = 0.25f;  // degrees per pixel of drag
    // Multiplies orbit drags; the HUD's sensitivity setting is written here.
    float orbitSensitivity = 1.0f;
    float orbitX = 0, orbitY = 15;  // degrees around and above the car
    bool rideAlong = false;         // follow in the car's own frame (cleared when the car changes)
    float rideDistance = 5.5f;      // behind the car while riding along
    float rideHeight = 3.0f;        // above its roof while riding along
    float rideBlendSeconds = 0.3f;  // scaled time to ease into and out of riding along

    void SetPlayerCar(GameObject* car);
    void RemovePlayerCar() { playerCar_ = nullptr; }
    // The followed vehicle's transform, or null.
    Transform* playerCar() const;
    void ChangeCamera(CameraMode mode) { cameraMode = mode; }
    // A drag on the screen, in pixels (orbit mode).
    void OnDrag(Vec2 delta);

    void Awake() override;
    void LateUpdate() override;

private:
    Weak<GameObject> playerCar_;
    float yaw_ = 0;
    float ride_ = 0;  // 0 = third-person or orbit, 1 = riding along fully
};

}  // namespace engine
