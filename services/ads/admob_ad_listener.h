// The ad network adapter: owns one advert object per kind (standard banner,
// medium-rectangle banner, static and video interstitials, rewarded video),
// loads them, shows them for the placement policy, reloads them after use, and
// turns the network's events into its flags and into the policy's two rewarded
// results. It has no timers and no retry counts: every load follows an event
// (start-up, the first rewarded result, a close, or a show that found nothing).
//
// The network raises events on its own thread; every handler here only posts
// to the MainThreadDispatcher, so all fields are touched on the main thread.
#pragma once

#include "platform/ads/ad_network.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

#include <memory>
#include <string>

class AdmobAdListener : public engine::Behaviour {
public:
    static inline AdmobAdListener* instance = nullptr;

    // Authored unit ids: the Android set is the one used; the iOS set is kept
    // for the iOS build.
    std::string gp_admobAppId, gp_admobBanner, gp_admobNativeBanner, gp_admobStatic, gp_admobInterstitial,
        gp_admobRewarded;
    std::string ios_admobAppId, ios_admobBanner, ios_admobNativeBanner, ios_admobStatic, ios_admobInterstitial,
        ios_admobRewarded;
    // The active set, copied from the Android set at creation. admobStatic is the
    // static interstitial, admobInterstitial the video interstitial.
    std::string admobAppId, admobBanner, admobNativeBanner, admobStatic, admobInterstitial, admobRewarded;

    std::shared_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::BannerView> nativeBannerView;  // the medium rectangle
    std::shared_ptr<engine::ads::InterstitialAd> interstitialStatic;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialVideo;
    std::shared_ptr<engine::ads::RewardedAd> rewardBasedVideo;  // created once, reloaded

    engine::ads::AdPosition bannerPosition = engine::ads::AdPosition::Top;        // authored
    engine::ads::AdPosition nativeBannerPosition = engine::ads::AdPosition::Top;  // authored
    bool isSmartBanner = false;                                                   // authored
    engine::ads::AdSize adSize = engine::ads::AdSize::Banner();

    // Set by a rewarded load that succeeded, cleared by one that failed; not
    // cleared when the video is shown.
    bool isAdmobRewardedAdLoaded = false;
    bool isFirstTime = true;
    bool staticAdOpened = false, videoAdOpened = false;
    bool bannerRequestInProcess = false, staticRequestInProcess = false, VideAdRequestInProcess = false;
    bool isBannerLoaded = false, isNativeBannerLoaded = false;

    // ---- called by the placement policy, main thread ----
    void ShowStaticAd();
    void ShowVideoAd();
    bool IsVideoAdAvailAble();
    void ShowRewardedAd();
    void ShowBannerAd();
    void setPosition(bool isGamePlay);
    void ShowNativeBannerAd();

    // ---- called inside the ad services object ----
    void loadAds();
    void RequestBannerAd();
    void RequestNativeBannerAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool isInternetReachable() const;
    void Post(engine::Routine routine);
    void PostStaticLoad();
    void PostVideoLoad();
    // A network event handler that runs `op` on the main thread, if this adapter still exists.
    engine::ads::AdEventHandler OnMainThread(void (AdmobAdListener::*op)());
    // Start-up step: the first rewarded result starts both interstitial loads.
    void AfterFirstRewardedResult();

    engine::Routine LoadAdsNow();
    engine::Routine RequestStaticAd();
    engine::Routine RequestVideoAd();
    engine::Routine RequestAdmobRewardedAd();
    engine::Routine GaveReward();
    engine::Routine ClosedReward();

    void Interstitial_OnAdLoaded();
    void Interstitial_OnAdFailedToLoad();
    void Interstitial_Video_OnAdLoaded();
    void Interstitial_Video_OnAdFailedToLoad();
    void Interstitial_OnAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void Banner_OnAdLoaded();
    void Banner_OnAdFailedToLoad();
    void nativeBanner_OnAdLoaded();
    void nativeBanner_OnAdFailedToLoad();
};
