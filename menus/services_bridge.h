// The advert policy and the analytics forwarder as the menu screens call them.
// The screens only need these few operations, named as the advert policy
// (AdsManager) and the analytics forwarder (PlatformAnalyticsScript) name
// them. Ads() and Analytics() answer with the live AdsManager.instance and
// PlatformAnalyticsScript.instance, or with a stand-in registered in the
// override slots (tools and tests). An empty answer is the game's "no
// instance": callers skip the call.
#pragma once

#include <map>
#include <string>

using AnalyticsParameters = std::map<std::string, std::string>;

class MenuAdsService {
public:
    virtual ~MenuAdsService() = default;
    // The three reward flags of the rewarded video asked for next
    // (AdsManager.isUnLockLevel, isRevive, TryVehicle); none set means free gold.
    virtual void SetRewardFlags(bool isUnLockLevel, bool isRevive, bool TryVehicle) = 0;
    // Shows the rewarded video, or the NO_VIDEO_POPUP when none is loaded.
    virtual void ShowRewardedAdd() = 0;
    virtual bool isAdReady() = 0;
    virtual bool isMenuAdReadyToShow() = 0;
    virtual void showChartBoostInterstial() = 0;
    virtual void setPosition(bool isGamePlay) = 0;
    virtual void ShowHideNativeAd(bool isShow) = 0;
};

class MenuAnalyticsService {
public:
    virtual ~MenuAnalyticsService() = default;
    virtual void AddPlatformEvent(const std::string& EventName, const AnalyticsParameters& parameters) = 0;
};

class MainMenuManager;
class LevelSelectionMenuManager;

struct MenuServices {
    // Stand-ins that take the place of the live objects while set.
    static inline MenuAdsService* ads = nullptr;
    static inline MenuAnalyticsService* analytics = nullptr;

    // AdsManager.instance (or its stand-in); null when there is none.
    static MenuAdsService* Ads();
    // PlatformAnalyticsScript.instance (or its stand-in); null when there is none.
    static MenuAnalyticsService* Analytics();

    // Reports are fire-and-forget; with no forwarder they are dropped.
    static void Report(const std::string& EventName, const AnalyticsParameters& parameters = {}) {
        if (MenuAnalyticsService* a = Analytics()) a->AddPlatformEvent(EventName, parameters);
    }

    // The advert policy sends a rewarded video's result and its popups to the
    // screens of the loaded menu scene; each screen binds itself when created.
    static void BindRewardScreens(MainMenuManager* navigator);
    static void BindRewardScreens(LevelSelectionMenuManager* levels);
};
