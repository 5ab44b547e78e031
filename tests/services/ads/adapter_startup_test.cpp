// Start-up of the ad services: the probe, the SDK start with its adapter log
// lines, the loads in their order, and every way start-up can end offline.
#include "tests/services/ads/ad_services_fixture.h"

using engine::ads::AdFormat;

namespace {

TEST(AdStartupTest, OnlineStartLoadsRewardedAndBannersThenBothInterstitials) {
    AdWorld w;
    w.Settle();

    EXPECT_TRUE(w.probe->isInternetAvailable);
    EXPECT_TRUE(w.probe->initializeMediation);
    EXPECT_EQ(w.network->initializeCount(), 1);
    // The adapter names and states come from the fixture's default settings, one ready and one
    // not. One ready adapter is enough for isMediationInitialized to become true. The double space
    // before "ready." is part of the text being matched.
    EXPECT_EQ(w.log.CountContaining("Adapter: GoogleMobileAdsMediation  ready."), 1);
    EXPECT_EQ(w.log.CountContaining("Adapter: UnityAdsMediation not ready."), 1);
    EXPECT_TRUE(w.mediation->isMediationInitialized);
    EXPECT_TRUE(w.network->iOSAppPauseOnBackground());

    auto loads = w.network->loadRequests();
    // The size is asserted first because the indexed reads below would run off a shorter list.
    // Only the first three requests are checked by position; the two interstitials are counted by
    // unit id, so either may come first.
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads[0].unitId, AdWorld::kRewarded);
    EXPECT_EQ(loads[1].unitId, AdWorld::kBanner);
    EXPECT_EQ(loads[2].unitId, AdWorld::kNative);
    // The first rewarded result starts the two interstitials.
    EXPECT_EQ(w.Loads(AdWorld::kVideo), 1);
    EXPECT_EQ(w.Loads(AdWorld::kStatic), 1);
    for (const auto& l : loads) EXPECT_TRUE(l.emptyRequest);

    EXPECT_TRUE(w.adapter->isAdmobRewardedAdLoaded);
    EXPECT_FALSE(w.adapter->isFirstTime);
    EXPECT_TRUE(w.adapter->isBannerLoaded);
    EXPECT_TRUE(w.bannerVisible());
    EXPECT_TRUE(MConstants::ISNATIVE_AD_LOADED);
    EXPECT_FALSE(w.adapter->nativeBannerView->isVisible()) << "the medium rectangle waits hidden";
    // AdEvents reads the event file in the temporary folder and compares the value stored under
    // 2.4, the app version the fixture sets.
    EXPECT_EQ(w.AdEvents("Net_True"), 1);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning), 0);
}

TEST(AdStartupTest, FailedFirstRewardedLoadStillStartsInterstitialsAndIsNotRetried) {
    // AdSettings pastes the fill value into the JSON as it stands, so a word needs its own quotes
    // inside the C++ string.
    AdWorld w(AdWorldOptions().Settings(AdWorld::AdSettings({{AdWorld::kRewarded, "\"never\""}})));
    w.Settle();
    EXPECT_FALSE(w.adapter->isAdmobRewardedAdLoaded);
    EXPECT_FALSE(w.policy->isAdReady());
    EXPECT_EQ(w.Loads(AdWorld::kVideo), 1);
    EXPECT_EQ(w.Loads(AdWorld::kStatic), 1);
    // More frames and a second settle give a late reload time to show up before the count is read.
    w.engine.RunFrames(30);
    w.Settle();
    EXPECT_EQ(w.Loads(AdWorld::kRewarded), 1) << "a failed rewarded load starts no reload";
}

TEST(AdStartupTest, NoReadyMediationAdapterLoadsNothing) {
    AdWorld w(AdWorldOptions().Settings(R"({"adapters": {"A": "not ready", "B": "not ready"}, "initDelaySeconds": 0})"));
    w.Settle();
    EXPECT_EQ(w.log.CountContaining("Adapter: A not ready."), 1);
    EXPECT_EQ(w.log.CountContaining("Adapter: B not ready."), 1);
    EXPECT_FALSE(w.mediation->isMediationInitialized);
    EXPECT_EQ(w.TotalLoads(), 0);
}

// Drives every advert operation a player can reach and checks that nothing is loaded.
void UseEveryPlacement(AdWorld& w) {
    // ShowPauseAd alternates between the static and the video interstitial, so two calls in a row
    // ask for both, whichever is next.
    w.policy->ShowPauseAd();
    w.policy->ShowPauseAd();
    w.policy->showChartBoostInterstial();
    w.policy->ShowPlacementAd();
    (void)w.policy->isGamePlayAdReadyToShow();
    w.policy->ShowRewardedAdd();
    w.policy->RequestBanner();
    w.policy->ShowHideNativeAd(true);
    w.Settle();
}

struct OfflineCase {
    const char* name;
    AdWorldOptions::Net net;
    int timeoutSeconds;
};

class OfflineStartupTest : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineStartupTest, ProbeFailureMeansNoNetworkAdvertForTheWholeRun) {
    // A probe that hung past its time-out would never settle. How soon it ends
    // is the machine's business (a loaded one runs the worker late), so no
    // duration is asserted.
    AdWorld w(AdWorldOptions().Network(GetParam().net).Timeout(GetParam().timeoutSeconds));
    w.Settle();

    EXPECT_FALSE(w.probe->isInternetAvailable);
    // A failed probe still sets initializeAdController; initializeMediation stays false and the
    // SDK is not started.
    EXPECT_TRUE(w.probe->initializeAdController);
    EXPECT_FALSE(w.probe->initializeMediation);
    EXPECT_EQ(w.network->initializeCount(), 0);
    EXPECT_EQ(w.AdEvents("Net_False"), 1);
    EXPECT_EQ(w.AdEvents("Net_True"), 0);
    EXPECT_EQ(w.log.CountContaining("Internet check failed"), 1);
    EXPECT_EQ(w.log.lines().size(), 1u) << "one clear line, nothing else";

    EXPECT_FALSE(w.policy->isAdReady());
    EXPECT_FALSE(w.policy->isMenuAdReadyToShow());
    EXPECT_FALSE(w.policy->isGamePlayAdReadyToShow());
    UseEveryPlacement(w);
    EXPECT_EQ(w.TotalLoads(), 0);
    EXPECT_EQ(w.HouseAdverts(), 4) << "two pauses, the menu and the placement interstitial";
    // ShowRewardedAdd without a loaded video ends in the no-video popup instead of a house advert,
    // so it is counted here and not among the four above.
    EXPECT_EQ(w.screens->noVideo, 1);
}

// Refused leaves the fixture without a server, so the probe gets the unreachable address. Silent
// uses the server's silent mode, where the one-second limit keeps the wait short. HttpError uses a
// server set to 503, showing that reaching a server is not enough.
INSTANTIATE_TEST_SUITE_P(
    Probe, OfflineStartupTest,
    ::testing::Values(OfflineCase{"Unreachable", AdWorldOptions::Net::Refused, 2},
                      OfflineCase{"TimeOut", AdWorldOptions::Net::Silent, 1},
                      OfflineCase{"HttpError", AdWorldOptions::Net::HttpError, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class MalformedAdSettingsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedAdSettingsTest, RejectedSettingsEndWithHouseAdvertsAndOneLogLine) {
    AdWorld w(AdWorldOptions().Settings(GetParam()));
    w.Settle();
    EXPECT_EQ(w.log.CountContaining("Ad settings rejected"), 1);
    EXPECT_EQ(w.log.CountContaining("Adapter:"), 0);
    EXPECT_EQ(w.log.lines().size(), 1u);
    EXPECT_FALSE(w.network->available());
    UseEveryPlacement(w);
    UseEveryPlacement(w);
    EXPECT_EQ(w.HouseAdverts(), 8) << "every interstitial point keeps showing the house advert";
    EXPECT_FALSE(w.policy->isAdReady());
    for (const char* shown : {"ADMOB_STATIC", "ADMOB_VIDEO", "ADMOB_REWARDED"}) EXPECT_EQ(w.AdEvents(shown), 0) << shown;
    EXPECT_FALSE(w.bannerVisible());
    // The view may not exist after rejected settings, so the pointer is tested before its
    // visibility.
    EXPECT_FALSE(w.adapter->nativeBannerView && w.adapter->nativeBannerView->isVisible());
    EXPECT_FALSE(MConstants::ISNATIVE_AD_LOADED);
    EXPECT_EQ(w.log.lines().size(), 1u);
}

// Each text breaks a different rule: not JSON, an array at the top, an unknown fill word, a
// negative delay, a zero everyNth, an adapter state that is not a word, and a unit without an id.
INSTANTIATE_TEST_SUITE_P(Settings, MalformedAdSettingsTest,
                         ::testing::Values("not json at all", "[1, 2]", R"({"fill": "sometimes"})",
                                           R"({"loadDelaySeconds": -1})", R"({"fill": {"everyNth": 0}})",
                                           R"({"adapters": {"A": true}})", R"({"units": [{"fill": "never"}]})"));

TEST(LowEndDeviceTest, ReportsLimitAdOnceAndNeverLoads) {
    AdWorld w(AdWorldOptions().Device(engine::DeviceInfo{4096, 2048, "Android OS 8.1.0 / API-27", 0.8f}));
    w.Settle();
    EXPECT_TRUE(AdConstants::limitAds);
    EXPECT_TRUE(AdConstants::isLowEndDevice);
    // The probe succeeds here, so it is the device tier and not the connection that keeps the
    // loads at zero below.
    EXPECT_TRUE(w.probe->isInternetAvailable);
    EXPECT_EQ(w.AdEvents("Limit_Ad"), 1);
    UseEveryPlacement(w);
    w.engine.RunFrames(60);
    w.Settle();
    EXPECT_EQ(w.TotalLoads(), 0);
    EXPECT_EQ(w.AdEvents("Limit_Ad"), 1);
    // Still true because no rewarded load was made; a normal online start ends with it false.
    EXPECT_TRUE(w.adapter->isFirstTime);
    EXPECT_FALSE(w.policy->isAdReady());
    EXPECT_EQ(w.HouseAdverts(), 4);
}

}  // namespace
