// The adapter's show operations for the placement policy, and its start-up.
// Loading and the network's events are in admob_ad_requests.cpp.
#include "services/ads/admob_ad_listener.h"

#include "platform/runtime/game_object.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ads_manager.h"
#include "services/ads/internet_check.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/analytics/tavik_analysis_manager.h"

namespace {
void Report(const std::string& adType) {
    if (TavikAnalysisManager::Instance) TavikAnalysisManager::Instance->AdAnalysis(adType);
}
void ShowHouseAdvert() {
    if (AdsManager::instance) AdsManager::instance->ShowCrossPromotion();
}
}  // namespace

void AdmobAdListener::Awake() {
    instance = this;
    admobAppId = gp_admobAppId;
    admobBanner = gp_admobBanner;
    admobNativeBanner = gp_admobNativeBanner;
    admobStatic = gp_admobStatic;
    admobInterstitial = gp_admobInterstitial;
    admobRewarded = gp_admobRewarded;
}

void AdmobAdListener::Start() {
    if (auto* network = engine::ads::AdNetwork::Current()) network->SetiOSAppPauseOnBackground(true);
}

void AdmobAdListener::OnDestroy() {
    // Destroyed objects raise no more events, so nothing can post for a dead adapter.
    for (auto* ad : std::initializer_list<engine::ads::AdObject*>{
             bannerView.get(), nativeBannerView.get(), interstitialStatic.get(), interstitialVideo.get(),
             rewardBasedVideo.get()})
        if (ad) ad->Destroy();
    if (instance == this) instance = nullptr;
}

bool AdmobAdListener::isInternetReachable() const {
    return InternetCheck::Instance && InternetCheck::Instance->isInternetReachable();
}

void AdmobAdListener::Post(engine::Routine routine) {
    if (auto* dispatcher = MainThreadDispatcher::Instance()) dispatcher->Enqueue(std::move(routine));
}

// The load counts as under way from the moment it is posted, not only once the
// dispatcher runs it next frame: a second request in the same frame must not
// post a second load.
void AdmobAdListener::PostStaticLoad() {
    staticRequestInProcess = true;
    Post(RequestStaticAd());
}

void AdmobAdListener::PostVideoLoad() {
    VideAdRequestInProcess = true;
    Post(RequestVideoAd());
}

void AdmobAdListener::ShowStaticAd() {
    if (interstitialStatic && interstitialStatic->IsLoaded() && !AdConstants::limitAds) {
        interstitialStatic->Show();
        staticAdOpened = true;
        Report("ADMOB_STATIC");
        return;
    }
    ShowHouseAdvert();
    if (!staticRequestInProcess && !AdConstants::limitAds && isInternetReachable()) PostStaticLoad();
}

void AdmobAdListener::ShowVideoAd() {
    if (interstitialVideo && interstitialVideo->IsLoaded() && !AdConstants::limitAds) {
        interstitialVideo->Show();
        videoAdOpened = true;
        Report("ADMOB_VIDEO");
        return;
    }
    ShowHouseAdvert();
    if (!VideAdRequestInProcess && !AdConstants::limitAds && isInternetReachable()) PostVideoLoad();
}

bool AdmobAdListener::IsVideoAdAvailAble() {
    bool ready = !AdConstants::limitAds && interstitialVideo && interstitialVideo->IsLoaded();
    // Offline start-up means no network advert for the whole run, so this
    // readiness query does not start a load without connectivity either.
    if (!ready && !VideAdRequestInProcess && !AdConstants::limitAds && isInternetReachable()) PostVideoLoad();
    return ready;
}

void AdmobAdListener::ShowRewardedAd() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        Report("ADMOB_REWARDED");
        return;
    }
    if (isInternetReachable()) Post(RequestAdmobRewardedAd());
}

void AdmobAdListener::ShowBannerAd() {
    if (bannerView) {
        bannerView->Show();
        Report("ADMOB_BANNER");
        return;
    }
    if (!bannerRequestInProcess && isInternetReachable() && !AdConstants::limitAds) RequestBannerAd();
}

void AdmobAdListener::setPosition(bool isGamePlay) {
    if (bannerView) bannerView->SetPosition(isGamePlay ? engine::ads::AdPosition::TopRight : engine::ads::AdPosition::Top);
}

void AdmobAdListener::ShowNativeBannerAd() {
    if (nativeBannerView) {
        nativeBannerView->Show();
        Report("ADMOB_NATIVE");
        return;
    }
    if (isInternetReachable() && !AdConstants::limitAds) RequestNativeBannerAd();
}

void AdmobAdListener::loadAds() {
    if (AdConstants::isLowEndDevice && TavikAnalysisManager::Instance) TavikAnalysisManager::Instance->AdAnalysis("Limit_Ad");
    if (AdConstants::limitAds) return;
    Post(LoadAdsNow());
}
