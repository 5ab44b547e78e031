// The advert policy that menus and the level run talk to: which advert fills a
// point of the flow, asking the adapter to show it, and routing a rewarded
// video's result to the screen that asked for it. One per application run, on
// the ad services object; main thread only. Readiness is never cached: every
// query asks the adapter.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "services/ads/ad_reward_screens.h"

class AdsManager : public engine::Behaviour {
public:
    static inline AdsManager* instance = nullptr;

    // The reward of the rewarded video asked for last; at most one is set, none
    // means free gold. They live for the whole application run.
    static inline bool isUnLockLevel = false;
    static inline bool isRevive = false;
    static inline bool TryVehicle = false;

    // The house advert popup; a fresh copy each time it is shown (authored).
    engine::Prefab CrossPromotionTemplate;
    // Alternation counter of the pause-menu interstitial: odd static, even video.
    int staticAdCount = 1;
    // The reward and popup screens, bound by those screens at their creation.
    AdRewardScreens screens;

    // Rewarded placements set their flag (and clear the others) with these
    // before ShowRewardedAdd(); the free-gold placements clear all three.
    static void RequestUnlockLevelReward();
    static void RequestReviveReward();
    static void RequestTryVehicleReward();
    static void RequestFreeGoldReward();

    void ShowRewardedAdd();
    bool isAdReady() const;
    bool isMenuAdReadyToShow() const;
    bool isGamePlayAdReadyToShow() const;
    void showChartBoostInterstial();
    void ShowPlacementAd();
    // The pause menu's interstitial.
    void ShowPauseAd();
    void ShowCrossPromotion();
    void RequestBanner();
    void setPosition(bool isGamePlay);
    void ShowHideNativeAd(bool isShow);
    // Once per rewarded video, from the adapter: true when watched to the end.
    void admobRewardedAdCallBack(bool isSucces);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
