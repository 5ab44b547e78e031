// VehicleSound: the player's vehicle as the player hears it, kept on a scene
// object of its own and watching whichever vehicle the vehicle manager hands
// the player (the spawned one, or the one a switch zone gives). Every frame:
//   engine   the vehicle's engine loop; pitch and loudness rise with speed and
//            with the throttle (smoothed), a little more on nitro or with the
//            wheels spinning free in the air
//   tyres    a skid loop as loud as the worst grounded wheel slides sideways
//            or locks, above walking pace
//   landing  a thump when the wheels touch down after a jump, louder the
//            longer the flight
//   crash    when the speed falls by a hit's worth within a frame (not by a reset)
//   nitro    a burst when the vehicle starts boosting with gauge in hand
// The engine and tyres follow the game's time scale: a slow-motion shot
// deepens them and the pause's near-frozen time holds them.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class VehicleController;
}  // namespace engine

namespace sounds {

class VehicleSound : public engine::Behaviour {
public:
    engine::AudioSource* engineSource = nullptr;
    engine::AudioSource* skidSource = nullptr;
    engine::AudioSource* effects = nullptr;  // one-shots: landing, crash, nitro

    float landingAirSeconds = 0.35f;  // shorter hops land silently
    float crashSpeedDrop = 30;        // km/h lost within one frame
    float skidSlip = 0.3f;            // sideways slip where the tyres start to scream

    // What the last frame decided, for tests and tools.
    int heardVehicle = 0;        // 1..5, 0 while there is none
    float throttle = 0;          // smoothed 0..1
    int landings = 0, crashes = 0, nitroBursts = 0;

    void Awake() override;
    void Update() override;

private:
    engine::VehicleController* Watched() const;
    void Follow(engine::VehicleController* vehicle);
    void Engine(const engine::VehicleController& vehicle, float dt);
    void Tyres(const engine::VehicleController& vehicle, float dt);
    void Events(const engine::VehicleController& vehicle);

    engine::VehicleController* vehicle_ = nullptr;
    float airSeconds_ = 0;
    float lastSpeed_ = 0;
    int lastResets_ = 0;
    float crashQuiet_ = 0;  // seconds until another crash may sound
    bool wasBoosting_ = false;
};

// Which of the five vehicles a vehicle object is (by its design's name), 0 if none.
int VehicleNumberOf(const engine::GameObject& vehicle);

}  // namespace sounds
