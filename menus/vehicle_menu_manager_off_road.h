// The off-road garage: the same vehicle screen with the models shown in place
// under an orbiting camera, buying like the garage, no upgrades. It never
// leaves a locked vehicle selected when the player goes on.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

class MainMenuManager;
class OrbitCamera;
class PlayerCar;
class PlayerDataSerializeable;

class VehicleMenuManagerOffRoad : public engine::Behaviour {
public:
    static constexpr float MAX_SPEED = 220;
    static constexpr float MAX_ACC = 50;
    static constexpr float MAX_CTRL = 100;
    static constexpr float MAX_N2O = 100;  // nitro is not shown here

    // Authored.
    std::vector<engine::GameObject*> GarageCars;  // any number of models, in vehicle order
    OrbitCamera* garageOrbitCamera = nullptr;     // optional
    engine::GameObject* freeGold = nullptr;       // the free-gold video button
    MainMenuManager* menuManger = nullptr;
    engine::GameObject* BuyButton = nullptr;
    engine::GameObject* carLock = nullptr;
    engine::Text* BuyPrice = nullptr;
    // The vehicle on show by name; may be empty.
    std::vector<std::string> VehicleNames;  // vehicle n is entry n - 1
    engine::Text* vehicleName = nullptr;
    engine::Image* SpeedBars = nullptr;
    engine::Image* AccBars = nullptr;
    engine::Image* CtrlBars = nullptr;
    engine::Text* speedPercentage = nullptr;
    engine::Text* accelerationPercentage = nullptr;
    engine::Text* controlPercentage = nullptr;

    // Run time; maxCars becomes the number of models when the screen is shown.
    int maxCars = 5;
    int minCars = 1;
    int currentCar = 1;
    int previousCar = 1;
    bool isMoveAble = true;
    PlayerDataSerializeable* playerData = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void loadNextCar();
    void loadPreviousCar();
    void makeMoveAble();
    void refreshContent();
    void Unlock();
    void ShowRewardedAdd();

private:
    engine::GameObject* Model(int car) const;
    PlayerCar& Car() const;
    void HideAllModels();
    void KeepOwnedVehicleSelected();
    void Browse(int next, float lockSeconds);
};
