// The placement policy's operations and the rewarded result routing.
#include "services/ads/ads_manager.h"

#include "platform/runtime/engine.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/internet_check.h"
#include "services/analytics/tavik_analysis_manager.h"

namespace {
// Chooses which advert to show through AdmobAdListener and sends a rewarded video's outcome to a
// screen callback. A rewarded placement calls one of the Request methods, which leaves at most one
// of the three static flags set, and then ShowRewardedAdd(); admobRewardedAdCallBack() later reads
// the flags to pick the callback. The menu and gameplay readiness queries ask the adapter first
// and fall back to this helper, which is false until a probe object exists and its request has
// succeeded.
bool Online() { return InternetCheck::Instance && InternetCheck::Instance->isInternetAvailable; }
}  // namespace

void AdsManager::Awake() { instance = this; }

void AdsManager::Start() { engine::DontDestroyOnLoad(gameObject()); }

// Clears the pointer only while it still names this object, so a newer manager that took over in
// Awake() stays reachable.
void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::RequestUnlockLevelReward() {
    isUnLockLevel = true;
    isRevive = TryVehicle = false;
}

void AdsManager::RequestReviveReward() {
    isRevive = true;
    isUnLockLevel = TryVehicle = false;
}

void AdsManager::RequestTryVehicleReward() {
    TryVehicle = true;
    isUnLockLevel = isRevive = false;
}

// Free gold has no flag of its own: it is the final else in admobRewardedAdCallBack(), so a flag
// left set here would route the reward elsewhere.
void AdsManager::RequestFreeGoldReward() { isUnLockLevel = isRevive = TryVehicle = false; }

void AdsManager::ShowRewardedAdd() {
    if (AdmobAdListener::instance && AdmobAdListener::instance->isAdmobRewardedAdLoaded) {
        AdmobAdListener::instance->ShowRewardedAd();
        return;
    }
    screens.ShowNoVideoPopup.Call();
}

bool AdsManager::isAdReady() const {
    return AdmobAdListener::instance && AdmobAdListener::instance->isAdmobRewardedAdLoaded;
}

bool AdsManager::isMenuAdReadyToShow() const {
    auto* adapter = AdmobAdListener::instance;
    if (adapter && adapter->interstitialStatic && adapter->interstitialStatic->IsLoaded()) return true;
    return Online();
}

bool AdsManager::isGamePlayAdReadyToShow() const {
    auto* adapter = AdmobAdListener::instance;
    if (adapter && adapter->IsVideoAdAvailAble()) return true;
    if (adapter && adapter->interstitialStatic && adapter->interstitialStatic->IsLoaded()) return true;
    return Online();
}

void AdsManager::showChartBoostInterstial() {
    if (AdmobAdListener::instance) AdmobAdListener::instance->ShowStaticAd();
}

void AdsManager::ShowPlacementAd() {
    auto* adapter = AdmobAdListener::instance;
    if (!adapter) return;
    if (adapter->IsVideoAdAvailAble())
        adapter->ShowVideoAd();
    else
        adapter->ShowStaticAd();
}

// The counter starts at 1, so the first call asks for a static advert, the second for a video. It
// also advances without an adapter, so such a pause uses up its turn.
void AdsManager::ShowPauseAd() {
    if (auto* adapter = AdmobAdListener::instance) {
        if (staticAdCount % 2 == 1)
            adapter->ShowStaticAd();
        else
            adapter->ShowVideoAd();
    }
    staticAdCount += 1;
}

void AdsManager::ShowCrossPromotion() {
    if (TavikAnalysisManager::Instance) TavikAnalysisManager::Instance->AdAnalysis("Cross_Promo");
    if (CrossPromotionTemplate) engine::Instantiate(CrossPromotionTemplate);
}

void AdsManager::RequestBanner() {
    if (AdmobAdListener::instance) AdmobAdListener::instance->ShowBannerAd();
}

void AdsManager::setPosition(bool isGamePlay) {
    if (AdmobAdListener::instance) AdmobAdListener::instance->setPosition(isGamePlay);
}

void AdsManager::ShowHideNativeAd(bool isShow) {
    auto* adapter = AdmobAdListener::instance;
    if (!adapter) return;
    if (isShow)
        adapter->ShowNativeBannerAd();
    else if (adapter->nativeBannerView)
        adapter->nativeBannerView->Hide();
}

void AdsManager::admobRewardedAdCallBack(bool isSucces) {
    // Only a revive request reacts to an unfinished video; for the other rewards no screen is
    // called.
    if (!isSucces) {
        if (isRevive) screens.GameOverByNoRevive.Call();
        return;
    }
    if (isUnLockLevel)
        screens.UnlockLevel.Call();
    else if (isRevive)
        screens.Revive.Call();
    else if (TryVehicle)
        screens.OnTryNewVehicleSucces.Call();
    else
        screens.ShowCongratsPopup.Call();
    // Only the revive flag is dropped here. The other two stay set until the next Request call,
    // which is why each placement must make its own before showing a video.
    isRevive = false;
}
