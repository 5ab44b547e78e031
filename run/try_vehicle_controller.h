// The vehicle trial offer of the results screen and the display stage that
// shows offered and gifted vehicles. The trial itself lives in two class
// statics so it survives the scene loads it spans: the player vehicle manager
// spends one of `LevelsCount` at every gameplay scene start.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <vector>

class TryVehicleController : public engine::Behaviour {
public:
    static inline TryVehicleController* instance = nullptr;

    // 1-based vehicle numbers that may be lent, with their display models.
    std::vector<int> VehicleIDsList;
    std::vector<engine::GameObject*> VehicleObjectList;
    // Vehicles of the results screen's gift, by the gift's display entry.
    std::vector<int> UnlockVehicleIDsList;
    std::vector<engine::GameObject*> UnlockVehicleObjectList;

    // 1-based number of the vehicle on offer, on trial or just given.
    static inline int SelectedVehicle = 0;
    // Gameplay scene starts left in the running trial; 0 = no trial.
    static inline int LevelsCount = 0;

    engine::GameObject* Camera = nullptr;
    engine::GameObject* Effects = nullptr;
    engine::GameObject* StarsVfx = nullptr;  // switched on by the results screen

    void Awake() override;
    void OnDestroy() override;

    bool IsToShowTryVehicle() const;
    // Picks a locked vehicle of the list (nearly always) and shows it.
    void SetVehicles();
    // Shows gift entry `id` and makes it the selected vehicle.
    void SetVehicles(int id);

private:
    static bool IsLocked(int vehicleNumber);
    void HideAllModels();
    void ShowStage();
};
