// The ad network stand-in: settings, fill rules, events on the SDK thread in
// the order a real SDK raises them, and destroyed objects staying quiet.
#include "platform/ads/ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace engine::ads;

// Runs the ad network with delays of a few milliseconds and checks what its adverts report. Events
// arrive on the SDK thread, so Recorder collects them under a mutex, and the tests wait for the
// network to go idle before they read a copy. Listeners keep a pointer to the recorder, so it must
// stay in place until no more events can come. It takes the constructing thread for the main one
// and so has to be created on the test thread. Its offMain flag starts true and means something
// only when events were recorded.
struct Recorder {
    std::mutex m;
    std::vector<AdEvent> events;
    std::atomic<bool> offMain{true};
    std::thread::id mainThread = std::this_thread::get_id();
    void Listen(AdObject& ad) {
        for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Closed, AdEvent::UserEarnedReward})
            ad.On(e, [this, e](const std::string&) {
                if (std::this_thread::get_id() == mainThread) offMain = false;
                std::lock_guard l(m);
                events.push_back(e);
            });
    }
    // Returns a copy made under the lock, so the caller can compare it while events may still be
    // arriving.
    std::vector<AdEvent> Snapshot() {
        std::lock_guard l(m);
        return events;
    }
};

void WaitIdle(AdNetwork& n) {
    // Real time, with room for a busy machine: the SDK thread does the work.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!n.Idle() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

AdSettings Quick(FillRule fill, RewardedOutcome outcome = RewardedOutcome::WatchedToEnd) {
    AdSettings s;
    s.initDelaySeconds = s.loadDelaySeconds = 0.002;
    s.showSeconds = 0.01;
    s.fill = fill;
    s.rewarded = outcome;
    return s;
}

TEST(AdSettingsTest, ParsesEveryKeyAndRejectsBadValues) {
    auto ok = ParseAdSettings(R"({"adapters": {"A": "ready", "B": "not ready"}, "loadDelaySeconds": 1.5,
        "fill": {"everyNth": 3}, "rewarded": "closedEarly", "units": [{"id": "u1", "fill": "never"}]})");
    // Asserted because the lines below read through the result.
    ASSERT_TRUE(ok.settings) << ok.error;
    EXPECT_EQ(ok.settings->adapters.at("B"), AdapterState::NotReady);
    EXPECT_DOUBLE_EQ(ok.settings->loadDelaySeconds, 1.5);
    EXPECT_EQ(ok.settings->fill.everyNth, 3);
    ASSERT_EQ(ok.settings->units.size(), 1u);
    EXPECT_EQ(ok.settings->units[0].fill.mode, FillMode::Never);
    // The unit names no outcome of its own, so it takes over the "closedEarly" given for the whole
    // file.
    EXPECT_EQ(ok.settings->units[0].rewarded, RewardedOutcome::ClosedEarly);
    // The list covers empty and broken text, a top level that is not an object, a number given as
    // text, a delay out of range, an unknown word and the wrong kind of container. Each must give
    // an error message and no settings.
    for (const char* bad : {"", "{", "3", R"({"showSeconds": "5"})", R"({"loadDelaySeconds": 1e9})",
                            R"({"rewarded": "maybe"})", R"({"units": {}})", R"({"adapters": []})"}) {
        auto r = ParseAdSettings(bad);
        EXPECT_FALSE(r.settings) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

TEST(AdNetworkTest, EveryNthRequestFills) {
    AdNetwork network(Quick({FillMode::EveryNth, 3}));
    auto ad = network.CreateInterstitialAd("u");
    std::vector<bool> filled;
    for (int i = 0; i < 6; ++i) {
        ad->LoadAd(AdRequest::Empty());
        // Waiting after each request keeps them apart, so every result belongs to its own load.
        WaitIdle(network);
        filled.push_back(ad->IsLoaded());
    }
    // Requests 3 and 6 fill. The fourth is false although the third had loaded, so a new request
    // gives up the advert held before.
    EXPECT_EQ(filled, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(network.LoadRequestCount(AdFormat::Interstitial), 6);
}

TEST(AdNetworkTest, UnknownUnitFailsToLoad) {
    AdSettings s = Quick({});
    // Once units are listed, an id outside the list can't fill, even under the default rule that
    // fills elsewhere in these tests.
    s.units = {{"known", {}, RewardedOutcome::WatchedToEnd}};
    AdNetwork network(s);
    Recorder r;
    auto ad = network.CreateRewardedAd("other");
    r.Listen(*ad);
    ad->LoadAd(AdRequest::Empty());
    WaitIdle(network);
    EXPECT_EQ(r.Snapshot(), (std::vector<AdEvent>{AdEvent::FailedToLoad}));
}

struct ShowCase {
    RewardedOutcome outcome;
    std::vector<AdEvent> events;
};

TEST(AdNetworkTest, RewardedShowRaisesEventsOffTheMainThreadInOrder) {
    // The reward comes before Closed, so a listener that acts on closing already knows whether it
    // was earned. Closing early leaves out only the reward.
    for (const ShowCase& c :
         {ShowCase{RewardedOutcome::WatchedToEnd, {AdEvent::Loaded, AdEvent::Opening, AdEvent::UserEarnedReward, AdEvent::Closed}},
          ShowCase{RewardedOutcome::ClosedEarly, {AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed}}}) {
        AdNetwork network(Quick({}, c.outcome));
        Recorder r;
        auto ad = network.CreateRewardedAd("u");
        r.Listen(*ad);
        ad->LoadAd(AdRequest::Empty());
        WaitIdle(network);
        ad->Show();
        // Checked before any waiting, so Show itself has to use the advert up, not the later
        // closing.
        EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
        WaitIdle(network);
        EXPECT_EQ(r.Snapshot(), c.events);
        EXPECT_TRUE(r.offMain.load());
        EXPECT_FALSE(network.shownAd());
    }
}

TEST(AdNetworkTest, ShowWithoutLoadAndDestroyedObjectsRaiseNothing) {
    AdNetwork network(Quick({}));
    Recorder r;
    auto ad = network.CreateInterstitialAd("u");
    r.Listen(*ad);
    // Nothing is loaded yet, so this call has to be ignored without an event.
    ad->Show();
    ad->LoadAd(AdRequest::Empty());
    // Destroyed straight after the request, so the load's outcome is dropped: neither Loaded nor
    // FailedToLoad may reach the listener.
    ad->Destroy();
    WaitIdle(network);
    EXPECT_TRUE(r.Snapshot().empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdNetworkTest, InitializeReportsEachAdapter) {
    AdSettings s = Quick({});
    s.adapters = {{"A", AdapterState::Ready}, {"B", AdapterState::NotReady}};
    AdNetwork network(s);
    std::atomic<int> calls{0};
    AdapterStatusMap seen;
    std::mutex m;
    network.Initialize([&](const AdapterStatusMap& states) {
        // The callback may run on another thread while writing to the test's locals, so the map is
        // guarded here and again where it is read.
        std::lock_guard l(m);
        seen = states;
        ++calls;
    });
    // Both results are filled in by the callback, so reading them before the network is idle could
    // find them empty.
    WaitIdle(network);
    std::lock_guard l(m);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seen, s.adapters);
}

}  // namespace
