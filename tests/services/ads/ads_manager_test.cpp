// The placement policy: reward flags and result routing, the pause-menu
// alternation, readiness online, offline and on a low-end device, and the
// banner surfaces.
#include "tests/services/ads/ad_services_fixture.h"

namespace {

enum class Ask { Unlock, Revive, TryVehicle, FreeGold };

void Request(Ask ask) {
    switch (ask) {
        case Ask::Unlock: AdsManager::RequestUnlockLevelReward(); break;
        case Ask::Revive: AdsManager::RequestReviveReward(); break;
        case Ask::TryVehicle: AdsManager::RequestTryVehicleReward(); break;
        case Ask::FreeGold: AdsManager::RequestFreeGoldReward(); break;
    }
}

struct FlagCase {
    Ask ask;
    bool unlock, revive, tryVehicle;
};

TEST(RewardFlagsTest, EachPlacementSetsOnlyItsOwnFlag) {
    for (const FlagCase c : {FlagCase{Ask::Unlock, true, false, false}, FlagCase{Ask::Revive, false, true, false},
                             FlagCase{Ask::TryVehicle, false, false, true}, FlagCase{Ask::FreeGold, false, false, false}}) {
        // Every flag starts true, so a request that left another placement's flag standing would
        // fail. Unlock must turn true, true, true into true, false, false; free gold has no flag
        // of its own and must clear all three.
        AdsManager::isUnLockLevel = AdsManager::isRevive = AdsManager::TryVehicle = true;
        Request(c.ask);
        EXPECT_EQ(AdsManager::isUnLockLevel, c.unlock);
        EXPECT_EQ(AdsManager::isRevive, c.revive);
        EXPECT_EQ(AdsManager::TryVehicle, c.tryVehicle);
    }
}

struct RouteCase {
    const char* name;
    std::vector<Ask> asks;  // in order; the last one is the pending video
    bool watched;
    int unlock, revive, noRevive, tryVehicle, congrats;
};

class ResultRoutingTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ResultRoutingTest, ResultReachesTheScreenOfTheLastRequest) {
    // The world is built before the requests because its constructor resets the three static flags
    // and would wipe out what Request had set.
    AdWorld w;
    const RouteCase& c = GetParam();
    for (Ask a : c.asks) Request(a);
    // The callback is called directly, with no video shown and no frame run, so the flags and the
    // watched argument decide the screen.
    w.policy->admobRewardedAdCallBack(c.watched);
    EXPECT_EQ(w.screens->unlockLevel, c.unlock);
    EXPECT_EQ(w.screens->revive, c.revive);
    EXPECT_EQ(w.screens->gameOverByNoRevive, c.noRevive);
    EXPECT_EQ(w.screens->tryVehicle, c.tryVehicle);
    EXPECT_EQ(w.screens->congrats, c.congrats);
    // Checked for completed videos alone, since an early close leaves the flag set.
    if (c.watched) {
        EXPECT_FALSE(AdsManager::isRevive) << "a completed video clears the revive flag";
    }
}

// The five counts are unlock, revive, noRevive, tryVehicle and congrats. Unlock then Revive,
// watched, gives 0, 1, 0, 0, 0 because the second request clears the unlock flag. With no flag
// set, a completed video counts as free gold. Among the videos closed early, revive is the one
// with a result: gameOverByNoRevive.
INSTANTIATE_TEST_SUITE_P(
    Routes, ResultRoutingTest,
    ::testing::Values(RouteCase{"Unlock", {Ask::Unlock}, true, 1, 0, 0, 0, 0},
                      RouteCase{"Revive", {Ask::Revive}, true, 0, 1, 0, 0, 0},
                      RouteCase{"TryVehicle", {Ask::TryVehicle}, true, 0, 0, 0, 1, 0},
                      RouteCase{"FreeGold", {Ask::FreeGold}, true, 0, 0, 0, 0, 1},
                      RouteCase{"NoRequestIsFreeGold", {}, true, 0, 0, 0, 0, 1},
                      RouteCase{"ReviveAfterUnlockRevives", {Ask::Unlock, Ask::Revive}, true, 0, 1, 0, 0, 0},
                      RouteCase{"GarageGoldAfterTrialCongratulates", {Ask::TryVehicle, Ask::FreeGold}, true, 0, 0, 0, 0, 1},
                      RouteCase{"ReviveClosedEarlyEndsTheRun", {Ask::Revive}, false, 0, 0, 1, 0, 0},
                      RouteCase{"UnlockClosedEarlyDoesNothing", {Ask::Unlock}, false, 0, 0, 0, 0, 0},
                      RouteCase{"TrialClosedEarlyDoesNothing", {Ask::TryVehicle}, false, 0, 0, 0, 0, 0},
                      RouteCase{"GoldClosedEarlyDoesNothing", {Ask::FreeGold}, false, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests are registered under the Routes/ prefix, so a plain TEST can share the
// suite name.
TEST(ResultRoutingTest, ClosedEarlyKeepsEveryFlag) {
    AdWorld w;
    AdsManager::RequestReviveReward();
    w.policy->admobRewardedAdCallBack(false);
    EXPECT_TRUE(AdsManager::isRevive);
}

TEST(ResultRoutingTest, ResultForAScreenThatIsGoneIsDropped) {
    AdWorld w;
    AdsManager::RequestUnlockLevelReward();
    engine::Destroy(w.screens->gameObject());
    // One frame lets the destruction take effect. From here on w.screens points to a removed
    // component and must not be used; the policy's binding has to notice this by itself.
    w.engine.RunFrames(1);
    w.policy->admobRewardedAdCallBack(true);  // the level selection screen's scene is gone
    EXPECT_FALSE(w.policy->screens.UnlockLevel.bound());
}

TEST(PauseAdTest, AlternatesStaticAndVideoAndCountsEveryPause) {
    // Online, nothing loaded yet: each pause shows the house advert and starts
    // a load of the interstitial it asked for, which tells them apart.
    AdWorld w(AdWorldOptions().Settings(R"({"adapters": {}, "fill": "never", "loadDelaySeconds": 0.005})"));
    w.Settle();
    std::vector<std::string> asked;
    for (int pause = 1; pause <= 4; ++pause) {
        // Taken anew for each pause, so requests made earlier do not matter and the single new one
        // must come from this pause.
        int before = w.TotalLoads();
        w.policy->ShowPauseAd();
        w.Settle();
        ASSERT_EQ(w.TotalLoads(), before + 1);
        asked.push_back(w.network->loadRequests().back().unitId);
        // The count starts at 1 and decides the kind before it rises: 1 asks for static, 2 for
        // video, 3 for static, 4 for video, which leaves it at 5.
        EXPECT_EQ(w.policy->staticAdCount, pause + 1);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{AdWorld::kStatic, AdWorld::kVideo, AdWorld::kStatic, AdWorld::kVideo}));
    // The popup copies stay in the scene, so four pauses add up to four.
    EXPECT_EQ(w.HouseAdverts(), 4);
    EXPECT_EQ(w.AdEvents("Cross_Promo"), 4);
}

struct ReadinessCase {
    const char* name;
    AdWorldOptions::Net net;
    bool lowEnd;
    bool adReady, menuReady, gamePlayReady;
};

class ReadinessTest : public ::testing::TestWithParam<ReadinessCase> {};

TEST_P(ReadinessTest, PolicyAnswersFromTheAdapterAndConnectivity) {
    const ReadinessCase& c = GetParam();
    AdWorldOptions o = AdWorldOptions().Network(c.net);
    // The device is set only for the low-end rows; otherwise it stays empty and the fixture uses
    // its high-end default.
    if (c.lowEnd) o.device = engine::DeviceInfo{900, 2048, "Android OS 10", 0.9f};
    AdWorld w(o);
    w.Settle();
    EXPECT_EQ(w.policy->isAdReady(), c.adReady);
    EXPECT_EQ(w.policy->isMenuAdReadyToShow(), c.menuReady);
    EXPECT_EQ(w.policy->isGamePlayAdReadyToShow(), c.gamePlayReady);
}

// LowEndOnline separates the two kinds of answer: no rewarded video is loaded, so isAdReady is
// false, while the menu and gameplay checks pass on connectivity alone. Offline, neither a loaded
// advert nor a connection is there, so all three are false.
INSTANTIATE_TEST_SUITE_P(
    Devices, ReadinessTest,
    ::testing::Values(ReadinessCase{"Online", AdWorldOptions::Net::Online, false, true, true, true},
                      ReadinessCase{"Offline", AdWorldOptions::Net::Refused, false, false, false, false},
                      ReadinessCase{"LowEndOnline", AdWorldOptions::Net::Online, true, false, true, true},
                      ReadinessCase{"LowEndOffline", AdWorldOptions::Net::Refused, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadinessTest, OnlineWithNothingLoadedPassesOnConnectivityAndEndsInTheHouseAdvert) {
    AdWorld w(AdWorldOptions().Settings(R"({"adapters": {}, "fill": "never", "loadDelaySeconds": 0.005})"));
    w.Settle();
    EXPECT_TRUE(w.policy->isMenuAdReadyToShow());
    w.policy->showChartBoostInterstial();
    w.Settle();
    EXPECT_EQ(w.HouseAdverts(), 1);
    // With an empty adapter list, start-up requests no static interstitial, so the one counted
    // here comes from the show request.
    EXPECT_EQ(w.Loads(AdWorld::kStatic), 1) << "the house advert is followed by a static load";
}

TEST(BannerSurfaceTest, BannerMovesBetweenMenuAndGameplayAndIsShownAgainEachRun) {
    AdWorld w;
    w.Settle();
    ASSERT_TRUE(w.adapter->bannerView);
    w.policy->setPosition(true);
    EXPECT_EQ(w.adapter->bannerView->position(), engine::ads::AdPosition::TopRight);
    w.policy->setPosition(false);
    EXPECT_EQ(w.adapter->bannerView->position(), engine::ads::AdPosition::Top);
    w.policy->RequestBanner();
    EXPECT_TRUE(w.bannerVisible());
    EXPECT_EQ(w.AdEvents("ADMOB_BANNER"), 1);
    EXPECT_EQ(w.Loads(AdWorld::kBanner), 1) << "an existing banner is never recreated";
}

TEST(BannerSurfaceTest, PositionBeforeTheBannerExistsDoesNothing) {
    AdWorld w(AdWorldOptions().Network(AdWorldOptions::Net::Refused));
    // Called before any frame has run, so there is no banner to move yet, and the refused probe
    // means none appears later.
    w.policy->setPosition(true);
    w.Settle();
    EXPECT_FALSE(w.adapter->bannerView);
}

TEST(BannerSurfaceTest, MediumRectangleIsShownAndHiddenByTheScreens) {
    AdWorld w;
    w.Settle();
    ASSERT_TRUE(MConstants::ISNATIVE_AD_LOADED);
    w.policy->ShowHideNativeAd(true);
    EXPECT_TRUE(w.adapter->nativeBannerView->isVisible());
    EXPECT_EQ(w.AdEvents("ADMOB_NATIVE"), 1);
    w.policy->ShowHideNativeAd(false);
    EXPECT_FALSE(w.adapter->nativeBannerView->isVisible());
    EXPECT_EQ(w.Loads(AdWorld::kNative), 1);
}

TEST(BannerSurfaceTest, FailedMediumRectangleClearsTheRunFlag) {
    AdWorld w(AdWorldOptions().Settings(AdWorld::AdSettings({{AdWorld::kNative, "\"never\""}})));
    // Set after the constructor, which resets it, and before Settle, during which the failed load
    // arrives. Without this line the flag would be false from the start and the test would prove
    // nothing.
    MConstants::ISNATIVE_AD_LOADED = true;
    w.Settle();
    EXPECT_FALSE(MConstants::ISNATIVE_AD_LOADED);
}

}  // namespace
