// The ad services settings file: the shipped file gives the ad services object
// its authored values, and bad settings end in a run without network adverts
// (never a crash), as on a phone with no connection.
#include "content/scenes/ad_services.h"
#include "platform/ads/ad_network.h"
#include "platform/runtime/runtime.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "services/ads/internet_check.h"
#include "services/ads/mediation_initialization.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>


namespace {

TEST(AdServicesSettings, TheShippedFileFillsTheAdServicesObject) {
    scenes::AdServicesSettings s;
    std::string error;
    ASSERT_TRUE(scenes::LoadAdServicesSettings(scenes::DefaultAdServicesFile(), s, error)) << error;
    EXPECT_EQ(s.probeTimeoutSeconds, 6);
    EXPECT_EQ(s.probeAddress.rfind("https://", 0), 0u);
    EXPECT_FALSE(s.android.rewarded.empty());
    EXPECT_NE(s.android.rewarded, s.ios.rewarded);
    auto parsed = engine::ads::ParseAdSettings(s.networkSettingsText);
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->adapters.at("GoogleMobileAdsMediation"), engine::ads::AdapterState::Ready);

    test_support::LogCapture log;
    engine::Engine engine;
    engine.AddSystem(engine::ads::AdNetwork::FromSettingsText(s.networkSettingsText));
    for (bool offline : {false, true}) {
        std::unique_ptr<engine::GameObject> object = scenes::AdServicesTemplate(s, offline, nullptr)();
        auto* probe = object->GetComponent<InternetCheck>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->probeAddress, offline ? scenes::kOfflineProbeAddress : s.probeAddress);
        EXPECT_EQ(probe->maxInternetCheckTimer, 6);
        ASSERT_NE(object->GetComponent<MediationInitialization>(), nullptr);
        ASSERT_NE(object->GetComponent<AdsManager>(), nullptr);
        auto* adapter = object->GetComponent<AdmobAdListener>();
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->gp_admobRewarded, s.android.rewarded);
        EXPECT_EQ(adapter->ios_admobBanner, s.ios.banner);
    }
    // Built only on the offline pass: the probe fails at once, never reaching
    // out, and in the same frame on every machine (no thread to wait for), so
    // an offline run's start does not depend on how busy the machine is.
    engine::GameObject* live = engine::Instantiate(scenes::AdServicesTemplate(s, true, nullptr));
    auto* probe = live->GetComponent<InternetCheck>();
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(probe->probeFinished) << "the offline probe did not end in its first frame";
    EXPECT_FALSE(probe->isInternetAvailable);
    EXPECT_EQ(live->GetComponent<AdmobAdListener>()->admobRewarded, s.android.rewarded);
}

TEST(AdServicesSettings, BadSettingsLeaveNetworkAdvertsOff) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"probe": {"timeoutSeconds": 0}})", "probe.timeoutSeconds"},
        {R"({"probe": {"address": 7}})", "probe.address"},
        {R"({"adapter": {"android": {"rewarded": 3}}})", "adapter.android.rewarded"},
        {R"({"adapter": {"bannerPosition": "sideways"}})", "adapter.bannerPosition"},
        {R"({"mediation": {"shouldInitializeMediation": "yes"}})", "mediation.shouldInitializeMediation"},
    };
    for (const Case& c : cases) {
        scenes::AdServicesSettings s;
        std::string error;
        EXPECT_FALSE(scenes::ParseAdServicesSettings(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        test_support::LogCapture log;
        auto network = engine::ads::AdNetwork::FromSettingsText(s.networkSettingsText);
        EXPECT_FALSE(network->available()) << c.text;
    }
    scenes::AdServicesSettings s;
    std::string error;
    EXPECT_FALSE(scenes::LoadAdServicesSettings("/nonexistent/ad_services.json", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
