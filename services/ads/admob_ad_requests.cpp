// The adapter's load routines and the network's events. Each load routine
// does its work in its first step, waits one frame and ends; every request is
// an empty one.
#include "core/m_constants.h"
#include "platform/runtime/game_object.h"
#include "services/ads/ad_constants.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "services/ads/internet_check.h"
#include "services/ads/main_thread_dispatcher.h"

using engine::ads::AdEvent;
using engine::ads::AdRequest;

// The handler may be called on the network's thread, so there it only copies the weak reference
// into a queued closure. The reference is resolved inside that closure, on the main thread,
// because the adapter can be destroyed between the event and its turn in the queue. The event's
// string argument is dropped, so a failure handler learns that a load failed but not why.
engine::ads::AdEventHandler AdmobAdListener::OnMainThread(void (AdmobAdListener::*op)()) {
    engine::Weak<AdmobAdListener> self(this);
    return [self, op](const std::string&) {
        MainThreadDispatcher::TryEnqueue([self, op] {
            if (auto* live = self.get()) (live->*op)();
        });
    };
}

// Interstitials are not requested here: they wait for the rewarded load to succeed or fail, which
// leads to AfterFirstRewardedResult. Without a connection nothing is requested, and later loads
// depend on the show calls.
engine::Routine AdmobAdListener::LoadAdsNow() {
    if (InternetCheck::Instance && InternetCheck::Instance->isInternetAvailable) {
        StartCoroutine(RequestAdmobRewardedAd());
        RequestBannerAd();
        RequestNativeBannerAd();
        // Hidden at once, and again in nativeBanner_OnAdLoaded when the content arrives, so
        // start-up loading does not put it on screen.
        if (nativeBannerView) nativeBannerView->Hide();
    }
    co_await engine::NextFrame();
}

// Each load builds a new interstitial object, unlike the rewarded video, which keeps one object
// and reloads it.
engine::Routine AdmobAdListener::RequestStaticAd() {
    if (auto* network = engine::ads::AdNetwork::Current()) {
        // The old object is destroyed before its pointer is overwritten, so it raises no further
        // events that could be taken for those of its replacement.
        if (interstitialStatic) interstitialStatic->Destroy();
        // PostStaticLoad has already set this flag, but AfterFirstRewardedResult and the close
        // handler start the routine without it, so it is set here as well.
        staticRequestInProcess = true;
        interstitialStatic = network->CreateInterstitialAd(admobStatic);
        interstitialStatic->On(AdEvent::FailedToLoad, OnMainThread(&AdmobAdListener::Interstitial_OnAdFailedToLoad));
        interstitialStatic->On(AdEvent::Loaded, OnMainThread(&AdmobAdListener::Interstitial_OnAdLoaded));
        interstitialStatic->On(AdEvent::Closed, OnMainThread(&AdmobAdListener::Interstitial_OnAdClosed));
        interstitialStatic->LoadAd(AdRequest::Empty());
    }
    co_await engine::NextFrame();
}

engine::Routine AdmobAdListener::RequestVideoAd() {
    if (auto* network = engine::ads::AdNetwork::Current()) {
        if (interstitialVideo) interstitialVideo->Destroy();
        VideAdRequestInProcess = true;
        interstitialVideo = network->CreateInterstitialAd(admobInterstitial);
        interstitialVideo->On(AdEvent::FailedToLoad, OnMainThread(&AdmobAdListener::Interstitial_Video_OnAdFailedToLoad));
        interstitialVideo->On(AdEvent::Loaded, OnMainThread(&AdmobAdListener::Interstitial_Video_OnAdLoaded));
        // Both interstitials share one close handler, which tells them apart by the opened flags
        // set in ShowStaticAd and ShowVideoAd.
        interstitialVideo->On(AdEvent::Closed, OnMainThread(&AdmobAdListener::Interstitial_OnAdClosed));
        interstitialVideo->LoadAd(AdRequest::Empty());
    }
    co_await engine::NextFrame();
}

// Success and failure both end the request. Clearing the flag after a failure is what lets the
// next ShowStaticAd post a new load; nothing retries from here.
void AdmobAdListener::Interstitial_OnAdLoaded() { staticRequestInProcess = false; }
void AdmobAdListener::Interstitial_OnAdFailedToLoad() { staticRequestInProcess = false; }
void AdmobAdListener::Interstitial_Video_OnAdLoaded() { VideAdRequestInProcess = false; }
void AdmobAdListener::Interstitial_Video_OnAdFailedToLoad() { VideAdRequestInProcess = false; }

// Replaces the interstitial that was just used. Each opened flag is cleared before its reload is
// considered, so one showing leads to at most one reload here. When offline the reload is skipped,
// and a later show call that finds nothing loaded requests it instead.
void AdmobAdListener::Interstitial_OnAdClosed() {
    if (staticAdOpened) {
        staticAdOpened = false;
        if (!AdConstants::limitAds && isInternetReachable()) Post(RequestStaticAd());
    }
    if (videoAdOpened) {
        videoAdOpened = false;
        if (!AdConstants::limitAds && isInternetReachable()) Post(RequestVideoAd());
    }
}

engine::Routine AdmobAdListener::RequestAdmobRewardedAd() {
    auto* network = engine::ads::AdNetwork::Current();
    // Handlers are attached only when the object is created. Subscribing again on every reload
    // would run them several times per event and report one reward more than once.
    if (!rewardBasedVideo && network) {
        rewardBasedVideo = network->CreateRewardedAd(admobRewarded);
        rewardBasedVideo->On(AdEvent::Loaded, OnMainThread(&AdmobAdListener::HandleRewardBasedVideoLoaded));
        rewardBasedVideo->On(AdEvent::FailedToLoad, OnMainThread(&AdmobAdListener::HandleRewardBasedVideoFailedToLoad));
        rewardBasedVideo->On(AdEvent::Closed, OnMainThread(&AdmobAdListener::HandleRewardBasedVideoClosed));
        rewardBasedVideo->On(AdEvent::UserEarnedReward, OnMainThread(&AdmobAdListener::HandleRewardBasedVideoRewarded));
    }
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest::Empty());
    co_await engine::NextFrame();
}

// Called after a failed rewarded load as well as a successful one, so a failure does not hold the
// interstitials back. Clearing isFirstTime keeps later rewarded reloads from starting them again;
// while adverts are limited it stays set.
void AdmobAdListener::AfterFirstRewardedResult() {
    if (isFirstTime && !AdConstants::limitAds && !AdConstants::isLowEndDevice) {
        StartCoroutine(RequestVideoAd());
        StartCoroutine(RequestStaticAd());
        isFirstTime = false;
    }
}

void AdmobAdListener::HandleRewardBasedVideoLoaded() {
    isAdmobRewardedAdLoaded = true;
    AfterFirstRewardedResult();
}

void AdmobAdListener::HandleRewardBasedVideoFailedToLoad() {
    isAdmobRewardedAdLoaded = false;
    AfterFirstRewardedResult();
}

// The reward and the close are separate events, joined by sawCompleteRewardedAd. A video watched
// to the end gives reward then close, and the policy hears true once; one closed early gives only
// the close, and it hears false. This relies on the reward being handled before the close.
void AdmobAdListener::HandleRewardBasedVideoRewarded() { Post(GaveReward()); }
void AdmobAdListener::HandleRewardBasedVideoClosed() { Post(ClosedReward()); }

engine::Routine AdmobAdListener::GaveReward() {
    // Set before the callback so that the flag already holds while the policy handles the reward.
    AdConstants::sawCompleteRewardedAd = true;
    if (AdsManager::instance) AdsManager::instance->admobRewardedAdCallBack(true);
    co_await engine::NextFrame();
}

engine::Routine AdmobAdListener::ClosedReward() {
    if (!AdConstants::sawCompleteRewardedAd && AdsManager::instance) AdsManager::instance->admobRewardedAdCallBack(false);
    // Reset after the test above, so the next video starts as unwatched.
    AdConstants::sawCompleteRewardedAd = false;
    if (rewardBasedVideo && isInternetReachable()) Post(RequestAdmobRewardedAd());
    co_await engine::NextFrame();
}

// Runs directly, not as a routine, and builds a new view on every call; ShowBannerAd calls it only
// while there is no view.
void AdmobAdListener::RequestBannerAd() {
    auto* network = engine::ads::AdNetwork::Current();
    if (!network) return;
    // Set only once a network is known to exist, since no event would arrive to clear it
    // otherwise.
    bannerRequestInProcess = true;
    if (isSmartBanner) adSize = engine::ads::AdSize::SmartBanner();
    bannerView = network->CreateBannerView(admobBanner, adSize, bannerPosition);
    // Subscribed before the load: the network may answer before the next line runs.
    bannerView->On(AdEvent::Loaded, OnMainThread(&AdmobAdListener::Banner_OnAdLoaded));
    bannerView->On(AdEvent::FailedToLoad, OnMainThread(&AdmobAdListener::Banner_OnAdFailedToLoad));
    bannerView->LoadAd(AdRequest::Empty());
}

void AdmobAdListener::Banner_OnAdLoaded() {
    bannerRequestInProcess = false;
    isBannerLoaded = true;
}

void AdmobAdListener::Banner_OnAdFailedToLoad() { bannerRequestInProcess = false; }

void AdmobAdListener::RequestNativeBannerAd() {
    auto* network = engine::ads::AdNetwork::Current();
    // An existing view is kept, so repeated calls neither create a second rectangle nor load
    // again.
    if (nativeBannerView || !network) return;
    nativeBannerView = network->CreateBannerView(admobNativeBanner, engine::ads::AdSize::MediumRectangle(),
                                                 nativeBannerPosition);
    nativeBannerView->On(AdEvent::Loaded, OnMainThread(&AdmobAdListener::nativeBanner_OnAdLoaded));
    nativeBannerView->On(AdEvent::FailedToLoad, OnMainThread(&AdmobAdListener::nativeBanner_OnAdFailedToLoad));
    nativeBannerView->LoadAd(AdRequest::Empty());
}

// Records the load both on the adapter and in MConstants, where code without access to the adapter
// can read it.
void AdmobAdListener::nativeBanner_OnAdLoaded() {
    isNativeBannerLoaded = true;
    MConstants::ISNATIVE_AD_LOADED = true;
    // It waits hidden until a screen shows it.
    if (nativeBannerView) nativeBannerView->Hide();
}

void AdmobAdListener::nativeBanner_OnAdFailedToLoad() { MConstants::ISNATIVE_AD_LOADED = false; }
