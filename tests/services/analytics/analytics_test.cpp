// Analytics events: player events as JSON lines, advert events by analytics
// type, the once-per-run version report, level event names, device tiers.
#include "core/game_modes.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/app_version.h"
#include "platform/analytics/engine_analytics.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "services/analytics/level_event_name.h"
#include "services/analytics/platform_analytics_script.h"
#include "services/analytics/tavik_analysis_manager.h"
#include "services/analytics/tavik_device_settings.h"
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Each test gets its own temporary folder as the persistent data path and the version text "3.1",
// sends events through a component, then reads the event files back as JSON lines. The engine's
// analytics and the analytics service write to separate files, so counting lines per file shows
// where an event went. Advert tests build the service and the manager through MakeManager, and
// WaitForCheck gives the service time to finish its start-up check. The version report is sent
// only after that check, which is why the order of waiting and calling AdAnalysis decides what the
// tests see. The level name and device tier tests at the end need none of this set-up.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetPersistentDataPath(folder.path());
        engine::SetAppVersion("3.1");
    }
    void TearDown() override { engine::SetPersistentDataPath(""); }

    // The service is added before the manager's object joins the scene, and the type is set before
    // that too, so the manager starts with both in place.
    TavikAnalysisManager* MakeManager(AnalyticsType type, engine::AnalyticsServiceSettings s = {}) {
        engine.AddSystem(std::make_unique<engine::AnalyticsService>(s));
        auto o = std::make_unique<engine::GameObject>("Analytics");
        auto* m = o->AddComponent<TavikAnalysisManager>();
        m->analyticsType = type;
        engine.activeScene().Add(std::move(o));
        return m;
    }
    // Polls real time and runs no frames, so the check has to finish without them. It gives up
    // silently after five seconds, so a caller that needs the service must still assert
    // isServiceInitialized().
    void WaitForCheck(TavikAnalysisManager* m) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m->isServiceInitialized() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A file that was never created gives an empty list, because the first getline fails; tests
    // for "nothing was sent" rely on this. A line that is not valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> Lines(const char* file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.path() + file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // Declared before the engine, so it is destroyed after it and the folder outlives everything
    // the engine owns.
    TempFolder folder;
    engine::Engine engine;
};

TEST_F(AnalyticsTest, PlayerEventIsOneJsonLineWithNameParametersAndTime) {
    auto* script = engine.activeScene().CreateObject("A")->AddComponent<PlatformAnalyticsScript>();
    ASSERT_EQ(PlatformAnalyticsScript::instance, script);
    engine.RunFrames(3);
    script->AddPlatformEvent("SelectMode", {{"GameMode", "4"}});
    script->AddPlatformEvent("More Games", {});
    // No frame runs between the calls and this read, so an event must be in the file by the time
    // AddPlatformEvent returns.
    auto lines = Lines(engine::Analytics::kEventFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "SelectMode");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"GameMode", "4"}}));
    EXPECT_GT(lines[0]["time"].get<double>(), 0.0);
    EXPECT_EQ(lines[1]["name"], "More Games");
    EXPECT_TRUE(lines[1]["parameters"].empty());
}

// FREE and LEVEL keep the base name and the other four modes append a suffix. The last check uses
// another base name to show that the suffix does not depend on "level_start".
TEST(LevelEventNameTest, ModeSuffixes) {
    const std::pair<GAME_MODES, const char*> cases[] = {
        {GAME_MODES::FREE, "level_start"},         {GAME_MODES::LEVEL, "level_start"},
        {GAME_MODES::STUNTMODE, "level_start_st"}, {GAME_MODES::MULTIPLAYER, "level_start_mt"},
        {GAME_MODES::CHALLENGE_MODE, "level_start_ch"}, {GAME_MODES::MEGARAMP, "level_start_mg"}};
    for (auto [mode, name] : cases) EXPECT_EQ(LevelEventName("level_start", mode), name);
    EXPECT_EQ(LevelEventName("level_fail", GAME_MODES::MULTIPLAYER), "level_fail_mt");
}

// The number of Ads_Analysis lines expected in each file after two AdAnalysis calls.
struct TypeCase {
    AnalyticsType type;
    int engineEvents, serviceEvents;
};

class AdAnalysisTypeTest : public AnalyticsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(AdAnalysisTypeTest, AdvertEventGoesWhereTheTypeSaysAndTheVersionGoesOnce) {
    auto* m = MakeManager(GetParam().type);
    WaitForCheck(m);
    // WaitForCheck also returns on a timeout, and the version count below would then be wrong for
    // an unrelated reason.
    ASSERT_TRUE(m->isServiceInitialized());
    m->AdAnalysis("ADMOB_STATIC");
    m->AdAnalysis("Cross_Promo");

    int engineAds = 0;
    for (auto& l : Lines(engine::Analytics::kEventFile)) {
        // Every line of the engine's file must be an advert event, so a version report that landed
        // here would fail the test.
        EXPECT_EQ(l["name"], "Ads_Analysis");
        EXPECT_TRUE(l["parameters"].contains("3.1")) << "the version text is the parameter name";
        ++engineAds;
    }
    // The service's file mixes adverts with the version report, so its lines are sorted by name
    // before counting.
    int serviceAds = 0, versions = 0;
    for (auto& l : Lines(engine::AnalyticsService::kEventFile)) {
        if (l["name"] == "Ads_Analysis") {
            EXPECT_TRUE(l["parameters"].contains("Ads"));
            ++serviceAds;
        }
        if (l["name"] == "Game_Version") {
            EXPECT_EQ(l["parameters"]["Version"], "V_3.1");
            ++versions;
        }
    }
    EXPECT_EQ(engineAds, GetParam().engineEvents);
    EXPECT_EQ(serviceAds, GetParam().serviceEvents);
    // Expected for each type, even NONE: the version report does not depend on where adverts go.
    EXPECT_EQ(versions, 1);
    EXPECT_FALSE(m->isFirstTime);
}

INSTANTIATE_TEST_SUITE_P(Types, AdAnalysisTypeTest,
                         ::testing::Values(TypeCase{AnalyticsType::ENGINE, 2, 0}, TypeCase{AnalyticsType::SERVICE, 0, 2},
                                           TypeCase{AnalyticsType::SOCIAL, 0, 0}, TypeCase{AnalyticsType::NONE, 0, 0}));

// The 0.2 s check makes the first call come too early for the version report. That call must leave
// isFirstTime set, so the report is postponed and not lost. All three adverts go to the engine's
// file, and the service's file ends with one line, the version.
TEST_F(AnalyticsTest, VersionWaitsForTheServiceAndIsReportedWithTheFirstEventAfter) {
    auto* m = MakeManager(AnalyticsType::ENGINE, {.status = engine::DependencyStatus::Available, .checkFails = false,
                                                  .checkSeconds = 0.2});
    m->AdAnalysis("ADMOB_BANNER");  // before the check completes
    EXPECT_TRUE(m->isFirstTime);
    EXPECT_TRUE(Lines(engine::AnalyticsService::kEventFile).empty());
    WaitForCheck(m);
    m->AdAnalysis("ADMOB_BANNER");
    m->AdAnalysis("ADMOB_BANNER");
    EXPECT_EQ(Lines(engine::AnalyticsService::kEventFile).size(), 1u);
    EXPECT_EQ(Lines(engine::Analytics::kEventFile).size(), 3u);
}

TEST_F(AnalyticsTest, UnavailableOrFailedServiceNeverGetsAnEvent) {
    for (auto settings : {engine::AnalyticsServiceSettings{engine::DependencyStatus::UnavailableOther, false, 0.01},
                          engine::AnalyticsServiceSettings{engine::DependencyStatus::Available, true, 0.01}}) {
        // Each round has its own engine, so the second service runs its own check with its own
        // settings.
        engine::Engine local;
        local.AddSystem(std::make_unique<engine::AnalyticsService>(settings));
        auto* m = local.activeScene().CreateObject("A")->AddComponent<TavikAnalysisManager>();
        m->analyticsType = AnalyticsType::SERVICE;
        // The check takes 0.01 s, so 50 ms is ample. WaitForCheck would use up its full five
        // seconds here, since the flag it waits for never turns true.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m->AdAnalysis("ADMOB_VIDEO");
        EXPECT_FALSE(m->isServiceInitialized());
        EXPECT_TRUE(m->isFirstTime);
    }
    // Both rounds write to the same folder, so one look after the loop covers them.
    EXPECT_TRUE(Lines(engine::AnalyticsService::kEventFile).empty());
}

struct TierCase {
    const char* name;
    engine::DeviceInfo device;
    bool lowEnd;
};

// Rows come in pairs on either side of a limit. A weak battery counts only together with memory
// under 2500 MB: 2499 with 0.05 is low-end, but 2500 with 0.05 and 2499 with 0.1 are not. Memory
// under 1024 MB, graphics memory under 512 MB or the Android 8.1 row are enough alone. The desktop
// row has 2048 MB and -1 for battery and graphics, so it would turn low-end if -1 were compared as
// a real reading.
TEST(DeviceTierTest, Rules) {
    const TierCase cases[] = {
        {"Android 8.1 with 4 GB", {4096, 2048, "Android OS 8.1.0 / API-27", 0.9f}, true},
        {"2499 MB, battery 0.05", {2499, 2048, "Android OS 11", 0.05f}, true},
        {"2500 MB, battery 0.05", {2500, 2048, "Android OS 11", 0.05f}, false},
        {"2499 MB, battery 0.1", {2499, 2048, "Android OS 11", 0.1f}, false},
        {"1023 MB", {1023, 2048, "Android OS 11", 0.9f}, true},
        {"1024 MB", {1024, 2048, "Android OS 11", 0.9f}, false},
        {"511 MB graphics", {4096, 511, "Android OS 11", 0.9f}, true},
        {"512 MB graphics", {4096, 512, "Android OS 11", 0.9f}, false},
        {"desktop: no battery, graphics unknown", {2048, -1, "Linux 6.1", -1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(TavikDeviceSettings::IsLowEndDevice(c.device), c.lowEnd) << c.name;
}

}  // namespace
