// PlayerVehicleManager: the gameplay scene's vehicle singleton: the vehicle
// reset and the reset button, the start-up (spawning the chosen or trial
// vehicle at the level's spawn marker and handing it to the chase camera and
// the driving controls), switchVehicle for the switch zones
// (switch/player_vehicle_manager_switch.cpp) and SpawnDancingPlayer for the
// win (player_vehicle_manager_dance.cpp).
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <functional>
#include <vector>

namespace engine {
class VehicleController;
}

class PlayerVehicleManager : public engine::Behaviour {
public:
    static inline PlayerVehicleManager* instance = nullptr;

    engine::GameObject* PlayerVehicle = nullptr;  // the spawned player vehicle
    engine::GameObject* resetButton = nullptr;    // HUD button; first child is its highlight; carries a TweenAnimation
    int resetCount = 0;

    // Puts the player's vehicle back at the current reset point, at rest.
    void ResetCar();
    // Shows or hides the reset button's highlight and plays or pauses its tween.
    void AnimateResetButton(bool show);
    // Clears the global resetting flag (a delayed call 0.1 s after a reset).
    void isReset();

    void Awake() override;
    void OnDestroy() override;

    // ---- Start-up: the player's vehicle at the level's spawn marker ---------
    // Vehicle templates in vehicle-number order (vehicle n is entry n - 1).
    std::vector<engine::Prefab> selectableVehicles;
    int selectedCarIndex = 0;  // entry of the vehicle spawned in this run
    // The level run's spawn rule, installed by the scene's LevelsManager at its
    // creation; without a level run (a bare vehicle scene) nothing is spawned.
    static inline std::function<void(PlayerVehicleManager&)> spawnAtLevelStart;

    // First frame: runs the level run's spawn rule.
    void Start() override;

    // ---- Win dance (player_vehicle_manager_dance.cpp) ------------------------
    // The scene's celebration of a win.
    class DanceFx* DanceFx = nullptr;
    // Starts the win sequence: 2 s (scaled) later the vehicle is hidden and
    // DanceFx shows the rider and bike at the won level's dancing point.
    void SpawnDancingPlayer();

    // ---- Switch zones (switch/player_vehicle_manager_switch.cpp) -------------
    // Optional follower of the player's vehicle, handed the new one on a switch.
    class PlayerFollowTarget* PlayerFollower = nullptr;
    // Makes an already placed vehicle the player's (the fixed switch zones):
    // the old one is switched off, the new one gets control and the camera.
    void switchVehicle(engine::VehicleController* next);
};
