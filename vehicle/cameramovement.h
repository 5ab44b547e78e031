// Cameramovement: the stunt camera shot over a jump, on the player vehicle
// template. A camera volume before the jump calls StartAction: the stunt
// camera takes over from the chase camera, flies to one of the placement
// points while keeping the vehicle in view, and holds the game at 0.4 time
// scale while it sits there. The volume after the landing (or a reset) sends
// it back to the chase camera, which takes over again on arrival.
// Its flights move a fixed distance per frame, not per second.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/event.h"
#include "platform/runtime/game_object.h"

#include <vector>

namespace engine {
class ChaseCamera;
}

class Cameramovement : public engine::Behaviour {
public:
    engine::GameObject* Camera = nullptr;          // the stunt camera, off between shots
    std::vector<engine::GameObject*> Target;       // placement points (at least 3)
    engine::GameObject* Target2 = nullptr;         // looked at while flying back
    float TimeScaleUp = 0.6f;                      // scaled seconds before normal time returns
    bool Place = false;                            // flying out to, or holding at, the point
    int ran = 0;                                   // placement point of this shot
    bool Go = false;                               // flying back to the chase camera
    static inline engine::Event OnJumpEvent;       // a shot started

    static constexpr float slowMotion = 0.4f;
    static constexpr float flyOutPerFrame = 0.9f;
    static constexpr float flyBackPerFrame = 0.34f;

    // Offers this behaviour's hooks to the vehicle reset and the HUD badge.
    void Awake() override;

    // Starts a shot at placement point camId (-1 = one of 0..2 at random).
    void StartAction(int camId);
    // Ends the shot: the stunt camera flies back.
    void StopAction();
    void Update() override;
    // Delayed calls: slow motion on (only while the shot holds), and off.
    void Deactive();
    void Active();

    // The vehicle the shots frame: the player's, else this template's own.
    engine::Transform* Vehicle() const;

private:
    // The flight back asks for the chase camera every frame.
    engine::RememberedFind<engine::ChaseCamera> chaseCamera_{true};
};

// The player vehicle's stunt camera (the first among its descendants), or null.
Cameramovement* PlayerCameramovement();
// The package's chase camera in the scene, or null.
engine::ChaseCamera* SceneChaseCamera();
