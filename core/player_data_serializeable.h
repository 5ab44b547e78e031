// The player's progress record and its vehicle and environment entries: all
// the game remembers between runs. Field order is the order of the members in
// the save file. The progress store (PlayerDataController) owns the one record;
// screens change it in place and ask the store to save.
#pragma once

#include <string>
#include <vector>

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the save file stores 32-bit ints and floats");

// One vehicle; a new entry has every field zero or false.
class PlayerCar {
public:
    int ID = 0;
    int UnlockPrice = 0;   // gold
    int UpgradePrice = 0;  // cash, per upgrade
    int UpgradeLevel = 0;
    float Speed = 0;
    float Acceleration = 0;
    float Control = 0;
    float N2O = 0;
    bool isLocked = false;
    bool isFullyUpgraded = false;
    // Stored only; nothing fills or reads them.
    float brake = 0;
    float SpeedLevel = 0;
    float handlingLevel = 0;
    float brakinglevel = 0;
    int WheelIndex = 0;
    int SelectedColor = 0;

    bool operator==(const PlayerCar&) const = default;
};

class PlayerEnvironment {
public:
    int ID = 0;
    int UnlockPrice = 0;  // gold
    bool isLocked = false;

    bool operator==(const PlayerEnvironment&) const = default;
};

// The record. Lists start empty; the store fills them from the default data.
// Level n of a mode is entry n - 1 of its star list; vehicle and environment
// numbers are 1-based into their lists.
class PlayerDataSerializeable {
public:
    int PlayerGold = 10000;
    int PlayerCash = 100000;
    int Rank = 1;
    int xpoints = 0;
    std::vector<PlayerCar> CarsList;
    std::vector<int> StarsList;            // LEVEL
    std::vector<int> StarListStunt;        // STUNTMODE
    std::vector<int> StarListChallenge;    // CHALLENGE_MODE
    std::vector<int> StarListmegaRamp;     // MEGARAMP
    std::vector<int> StarListMultiPlayer;  // MULTIPLAYER
    std::vector<PlayerEnvironment> envioronmentList;
    int CurrentSelectedVehicle = 1;
    int CurrentMode = 1;  // nobody writes it; 1 keeps scripted traffic off
    int CurrentEnvironment = 1;
    int SelectedControl = 0;  // 0 buttons, 1 tilt, 2 steering wheel
    bool isSoundOn = true;
    bool isPromoClicked = false;
    bool isHighQuality = false;
    int currentSelectLevel = 1;
    int CurrentSelectStuntLevel = 1;
    int CurrentSelectMultiLevel = 1;
    int CurrentSelectChallengeLevel = 1;
    int CurrentSelectMegaRampLevel = 1;
    bool isRateUSDone = false;
    bool isNotFirstTime = false;
    int LastUnlockedLevel = 1;
    int LastUnlockedLevelStuntMode = 1;
    int LastUnlockedChalllengeLevel = 1;
    int LastUnlockedLevelMegaRamp = 1;
    int LastUnlockedLevelMultiPlayer = 1;
    bool isAutoAssistDisabled = false;
    float BestTime = 500000;

    bool operator==(const PlayerDataSerializeable&) const = default;
};
