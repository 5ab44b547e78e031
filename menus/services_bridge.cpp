// The live advert policy and analytics forwarder behind the menus' calls.
#include "menus/services_bridge.h"

#include "menus/level_selection_menu_manager.h"
#include "menus/main_menu_manager.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/platform_analytics_script.h"

namespace {

// Connects the menus' service interfaces to the live advert and analytics singletons. The two
// forwarders hold no state and read the instance on each call, so one static object of each keeps
// working if the instance is replaced. They do not check it for null; Ads() and Analytics() do
// that before handing them out, so callers should ask again for each use instead of keeping the
// pointer. In the other direction, BindRewardScreens ties the advert manager's callbacks to the
// menu screens.
class LiveAds final : public MenuAdsService {
public:
    void SetRewardFlags(bool isUnLockLevel, bool isRevive, bool TryVehicle) override {
        // The flags are static, so no instance is needed here. All three are written each time,
        // which clears what an earlier request left behind.
        AdsManager::isUnLockLevel = isUnLockLevel;
        AdsManager::isRevive = isRevive;
        AdsManager::TryVehicle = TryVehicle;
    }
    void ShowRewardedAdd() override { AdsManager::instance->ShowRewardedAdd(); }
    bool isAdReady() override { return AdsManager::instance->isAdReady(); }
    bool isMenuAdReadyToShow() override { return AdsManager::instance->isMenuAdReadyToShow(); }
    void showChartBoostInterstial() override { AdsManager::instance->showChartBoostInterstial(); }
    void setPosition(bool isGamePlay) override { AdsManager::instance->setPosition(isGamePlay); }
    void ShowHideNativeAd(bool isShow) override { AdsManager::instance->ShowHideNativeAd(isShow); }
};

class LiveAnalytics final : public MenuAnalyticsService {
public:
    void AddPlatformEvent(const std::string& EventName, const AnalyticsParameters& parameters) override {
        PlatformAnalyticsScript::instance->AddPlatformEvent(EventName, parameters);
    }
};

}  // namespace

MenuAdsService* MenuServices::Ads() {
    static LiveAds live;
    if (ads) return ads;
    return AdsManager::instance ? &live : nullptr;
}

MenuAnalyticsService* MenuServices::Analytics() {
    static LiveAnalytics live;
    if (analytics) return analytics;
    return PlatformAnalyticsScript::instance ? &live : nullptr;
}

// Without an advert manager nothing is bound and nothing here tries again, so the instance must
// exist before this call.
void MenuServices::BindRewardScreens(MainMenuManager* navigator) {
    if (!AdsManager::instance) return;
    AdsManager::instance->screens.ShowCongratsPopup.Bind(navigator, &MainMenuManager::ShowCongratsPopup);
    AdsManager::instance->screens.ShowNoVideoPopup.Bind(navigator, &MainMenuManager::ShowNoVideoPopup);
}

// Binds a different callback from the navigator's overload, so neither binding replaces the other.
void MenuServices::BindRewardScreens(LevelSelectionMenuManager* levels) {
    if (!AdsManager::instance) return;
    AdsManager::instance->screens.UnlockLevel.Bind(levels, &LevelSelectionMenuManager::UnlockLevel);
}
