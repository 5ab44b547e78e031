// The adapter's state machines with the network's threaded events: exactly one
// result per rewarded video, reloads after a close, and one load at a time.
#include "tests/services/ads/ad_services_fixture.h"

namespace {

struct RewardedCase {
    const char* name;
    const char* outcome;      // the network's setting
    bool closeFromOverlay;    // the player presses close at once
    int revive, noRevive;
};

class RewardedResultTest : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedResultTest, ExactlyOneResultPerVideoAndANewLoadAfterTheClose) {
    const RewardedCase& c = GetParam();
    std::string json = AdWorld::AdSettings({}, c.outcome);
    if (c.closeFromOverlay) json.replace(json.find("\"showSeconds\": 0.02"), 19, "\"showSeconds\": 30.0");
    AdWorld w(AdWorldOptions().Settings(json));
    w.Settle();
    ASSERT_TRUE(w.policy->isAdReady());

    AdsManager::RequestReviveReward();
    w.policy->ShowRewardedAdd();
    EXPECT_EQ(w.AdEvents("ADMOB_REWARDED"), 1);
    ASSERT_TRUE(w.network->shownAd());
    if (c.closeFromOverlay) w.network->CloseShownAd();
    w.Settle();

    EXPECT_EQ(w.screens->revive, c.revive);
    EXPECT_EQ(w.screens->gameOverByNoRevive, c.noRevive);
    EXPECT_EQ(w.screens->results(), 1);
    EXPECT_FALSE(AdConstants::sawCompleteRewardedAd);
    EXPECT_EQ(w.Loads(AdWorld::kRewarded), 2) << "a closed video is reloaded at once when online";
    EXPECT_TRUE(w.adapter->isAdmobRewardedAdLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedResultTest,
    ::testing::Values(RewardedCase{"WatchedToEnd", "watchedToEnd", false, 1, 0},
                      RewardedCase{"ClosedEarly", "closedEarly", false, 0, 1},
                      RewardedCase{"ClosedFromTheOverlay", "watchedToEnd", true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardedResultTest, FlagStillSetButVideoUsedUpShowsNothingAndReloads) {
    AdWorld w(AdWorldOptions().Settings(AdWorld::AdSettings({{AdWorld::kRewarded, R"({"everyNth": 2})"}})));
    w.Settle();
    // The first load did not fill; a show request reloads it.
    ASSERT_FALSE(w.policy->isAdReady());
    w.adapter->ShowRewardedAd();
    w.Settle();
    ASSERT_TRUE(w.policy->isAdReady());
    w.policy->ShowRewardedAdd();
    w.Settle();
    int results = w.screens->results();
    // The close's reload is the third request and does not fill: the flag is cleared.
    EXPECT_EQ(w.Loads(AdWorld::kRewarded), 3);
    EXPECT_FALSE(w.policy->isAdReady());
    // Force the stale case: the flag says ready but the object is not loaded.
    w.adapter->isAdmobRewardedAdLoaded = true;
    w.policy->ShowRewardedAdd();
    EXPECT_FALSE(w.network->shownAd());
    w.Settle();
    EXPECT_EQ(w.screens->results(), results) << "no result for a video that was never shown";
    EXPECT_EQ(w.Loads(AdWorld::kRewarded), 4);
    EXPECT_EQ(w.AdEvents("ADMOB_REWARDED"), 1);
}

TEST(InterstitialTest, StaticShownThenClosedReloadsAndASecondRequestStartsNoSecondLoad) {
    // Reloads take long enough for the second request to find one in progress.
    std::string json = AdWorld::AdSettings();
    AdWorld w(AdWorldOptions().Settings(json));
    w.Settle();
    ASSERT_TRUE(w.adapter->interstitialStatic->IsLoaded());
    w.policy->showChartBoostInterstial();
    EXPECT_TRUE(w.adapter->staticAdOpened);
    EXPECT_EQ(w.AdEvents("ADMOB_STATIC"), 1);
    // Wait for the close and the reload it posts, but not for the reload's result.
    // Real time, with room for a busy machine: the close comes from the SDK thread.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!w.adapter->staticRequestInProcess && std::chrono::steady_clock::now() < end) {
        w.engine.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(w.adapter->staticRequestInProcess);
    EXPECT_FALSE(w.adapter->staticAdOpened);
    int loads = w.Loads(AdWorld::kStatic);
    EXPECT_EQ(loads, 2);
    if (!w.adapter->interstitialStatic->IsLoaded()) {
        w.policy->showChartBoostInterstial();
        EXPECT_EQ(w.HouseAdverts(), 1);
    }
    w.Settle();
    EXPECT_EQ(w.Loads(AdWorld::kStatic), loads) << "one load only while one is in progress";
}

TEST(InterstitialTest, VideoAvailabilityAskedTwiceStartsOneLoad) {
    AdWorld w(AdWorldOptions().Settings(AdWorld::AdSettings({{AdWorld::kVideo, "\"never\""}})));
    w.Settle();
    ASSERT_EQ(w.Loads(AdWorld::kVideo), 1);
    // Twice in one frame, then again in the next while that load is under way.
    EXPECT_FALSE(w.adapter->IsVideoAdAvailAble());
    EXPECT_FALSE(w.adapter->IsVideoAdAvailAble());
    w.engine.Frame(1.0f / 60.0f);
    if (w.adapter->VideAdRequestInProcess) {
        EXPECT_FALSE(w.adapter->IsVideoAdAvailAble());
    }
    w.Settle();
    EXPECT_EQ(w.Loads(AdWorld::kVideo), 2);
    EXPECT_TRUE(w.policy->isGamePlayAdReadyToShow()) << "the static one is loaded";
    w.Settle();
    EXPECT_EQ(w.Loads(AdWorld::kVideo), 3);
}

TEST(InterstitialTest, ResultsScreenShowsTheVideoWhenLoadedAndReloadsAfterItsClose) {
    AdWorld w;
    w.Settle();
    ASSERT_TRUE(w.policy->isGamePlayAdReadyToShow());
    w.policy->ShowPlacementAd();
    EXPECT_TRUE(w.adapter->videoAdOpened);
    EXPECT_EQ(w.AdEvents("ADMOB_VIDEO"), 1);
    w.Settle();
    EXPECT_FALSE(w.adapter->videoAdOpened);
    EXPECT_EQ(w.Loads(AdWorld::kVideo), 2);
    EXPECT_EQ(w.HouseAdverts(), 0);
}

}  // namespace
