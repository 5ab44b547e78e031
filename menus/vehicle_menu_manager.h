// The garage: one vehicle model on show, browsing drives the current model
// off towards an exit point before the next one appears; buying with gold,
// upgrading with cash, and a rewarded video for free gold.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

class MainMenuManager;
class PlayerCar;
class PlayerDataSerializeable;

// The name the garages show for vehicle `car` (1-based): its authored name,
// or "VEHICLE n" when none was authored.
std::string VehicleName(const std::vector<std::string>& names, int car);

class VehicleMenuManager : public engine::Behaviour {
public:
    static constexpr int maxCars = 5;
    static constexpr int minCars = 1;
    // Full-scale values of the statistic bars.
    static constexpr float MAX_SPEED = 220;
    static constexpr float MAX_ACC = 50;
    static constexpr float MAX_CTRL = 100;
    static constexpr float MAX_N2O = 100;
    // A vehicle is fully upgraded at this upgrade level.
    static constexpr int kMaxUpgradeLevel = 5;

    // Authored.
    std::vector<engine::GameObject*> GarageCars;  // one model per vehicle, in vehicle order
    engine::GameObject* target = nullptr;         // the exit point a departing model drives to
    float speed = 10;                             // departing model, units per second
    MainMenuManager* menuManger = nullptr;
    engine::GameObject* BuyButton = nullptr;
    engine::GameObject* UpgradeButton = nullptr;
    engine::GameObject* FullyUpgradedButton = nullptr;
    engine::GameObject* carLock = nullptr;
    engine::Text* BuyPrice = nullptr;
    engine::Text* UpgradePrice = nullptr;
    // The cash balance, shown next to the upgrade price so the player can see
    // what an upgrade leaves; may be empty.
    engine::Text* PlayerCashText = nullptr;
    // The vehicle on show by name, and how far it is upgraded (n/5); may be empty.
    std::vector<std::string> VehicleNames;  // vehicle n is entry n - 1
    engine::Text* vehicleName = nullptr;
    engine::Text* upgradeLevelText = nullptr;
    // Image 1 of each array shows the current value, the others the value
    // after one more upgrade.
    std::vector<engine::Image*> SpeedBars;
    std::vector<engine::Image*> AccBars;
    std::vector<engine::Image*> CtrlBars;
    std::vector<engine::Image*> N2oBars;

    // Run time.
    int currentCar = 1;
    int previousCar = 1;
    bool isMoveAble = true;  // browsing allowed
    bool move = false;       // a departing model is driving off
    bool isReset = false;    // the departure has been finished
    PlayerDataSerializeable* playerData = nullptr;

    // Where a departed model is parked out of sight.
    static constexpr engine::Vec3 kParkingPosition{-24.36f, 1.51f, 13.45f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void loadNextCar();
    void loadPreviousCar();
    void makeMoveAble();
    void refreshContent();
    void Unlock();
    void upgrade();
    void ShowRewardedAdd();

private:
    engine::GameObject* Model(int car) const;
    PlayerCar& Car() const;
    void Browse(int next);
    void FinishDeparture();
};
