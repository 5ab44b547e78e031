// The results screen of a run. Shown by the HUD at the end of every run that
// is not revived, it settles the run at once (view and texts, pay, stars,
// unlock, rate prompt, skip offer, analytics, save), then leads to the next
// run or back to the menus. Leaving by retry or next level can first hand the
// player a free vehicle at fixed level numbers.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

namespace engine {
class Text;
}

class GameOverMenuManager : public engine::Behaviour {
public:
    // Reached by the ad policy's reward callback and by the stars effect.
    static inline GameOverMenuManager* instance = nullptr;

    engine::GameObject* WinUI = nullptr;
    engine::GameObject* FailUI = nullptr;
    engine::GameObject* ModeCompleteUI = nullptr;
    engine::Text* modeName = nullptr;
    engine::GameObject* SkipUI = nullptr;
    engine::GameObject* skipButton = nullptr;
    engine::GameObject* RateUsUI = nullptr;
    engine::Text* goldReward = nullptr;
    engine::Text* positionNum = nullptr;
    engine::GameObject* ViewAdvertisment = nullptr;
    engine::GameObject* positionData = nullptr;
    engine::GameObject* FailPositionData = nullptr;
    engine::Text* reasonToFail = nullptr;
    engine::Text* playerPosition = nullptr;
    engine::GameObject* VehicleMenu = nullptr;
    engine::GameObject* CustomNativeAd = nullptr;
    engine::GameObject* VehicleUnlockMenu = nullptr;
    engine::GameObject* winButtons = nullptr;
    engine::GameObject* failButtons = nullptr;
    engine::GameObject* failReward = nullptr;
    engine::GameObject* retryBtn = nullptr;
    engine::GameObject* menuBtn = nullptr;
    // The gift was shown once; the next retry or next level leaves the screen.
    bool isCarLockedChecked = false;
    // The bonus for finishing the ladder was paid on this showing of the screen.
    bool isModeBonusPaid = false;

    void Awake() override;
    void OnDestroy() override;
    // Settlement of the run, every time the screen is shown.
    void OnEnable() override;

    void setStars();
    void ShowAdsNow();
    void ShowAd();

    void Retry();
    void NextLevel();
    void skipButtonClick();
    void skipLevelNoClick();
    void skipLevelYesClick();
    void Continue();
    void OnDriveNow();
    void ShowRewardedAdForVehicle();
    void OnTryNewVehicleSucces();
    void closeRateUs();
    void RateUSURL();
    void NeverShoRateUS();

private:
    void ShowNativeAdArea();
    void PayAndRecord(int gold, int cash, int experience);
    // The vehicle gift of Retry(); true when a vehicle was just given.
    bool GiveVehicleGift();
    void LoadCurrentEnvironment();
};
