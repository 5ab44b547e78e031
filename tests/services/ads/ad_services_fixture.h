// A small headless game for the advert tests: the engine with the ad network
// stand-in and the analytics service, the ad services object (probe, SDK start,
// adapter, policy), the dispatcher and the analytics forwarder, and a loopback
// server as the probe's address. Settle() steps frames (with a little real time
// for the SDK thread) until nothing is in flight.
#pragma once

#include "core/m_constants.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/app_version.h"
#include "platform/analytics/engine_analytics.h"
#include "platform/io/device/device_info.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "services/ads/ad_constants.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "services/ads/internet_check.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/ads/mediation_initialization.h"
#include "services/analytics/tavik_analysis_manager.h"
#include "services/analytics/tavik_device_settings.h"
#include "tests/platform/io/http/local_http_server.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

// Counts what the policy routes to the screens.
class RewardScreenProbe : public engine::Behaviour {
public:
    int unlockLevel = 0, revive = 0, gameOverByNoRevive = 0, tryVehicle = 0, congrats = 0, noVideo = 0;
    void UnlockLevel() { ++unlockLevel; }
    void Revive() { ++revive; }
    void GameOverByNoRevive() { ++gameOverByNoRevive; }
    void OnTryNewVehicleSucces() { ++tryVehicle; }
    void ShowCongrats() { ++congrats; }
    void ShowNoVideo() { ++noVideo; }
    int results() const { return unlockLevel + revive + gameOverByNoRevive + tryVehicle + congrats; }
    void Bind(AdRewardScreens& s) {
        s.UnlockLevel.Bind(this, &RewardScreenProbe::UnlockLevel);
        s.Revive.Bind(this, &RewardScreenProbe::Revive);
        s.GameOverByNoRevive.Bind(this, &RewardScreenProbe::GameOverByNoRevive);
        s.OnTryNewVehicleSucces.Bind(this, &RewardScreenProbe::OnTryNewVehicleSucces);
        s.ShowCongratsPopup.Bind(this, &RewardScreenProbe::ShowCongrats);
        s.ShowNoVideoPopup.Bind(this, &RewardScreenProbe::ShowNoVideo);
    }
};

// Marks the house advert popup copies in the scene.
class HouseAdvertMarker : public engine::Behaviour {};

struct AdWorldOptions {
    enum class Net { Online, Refused, Silent, HttpError };
    Net net = Net::Online;
    int probeTimeoutSeconds = 2;
    std::string adSettingsJson;  // empty: a network that fills every unit at once
    std::optional<engine::DeviceInfo> device;
    engine::AnalyticsServiceSettings service;

    AdWorldOptions& Network(Net n) { net = n; return *this; }
    AdWorldOptions& Timeout(int seconds) { probeTimeoutSeconds = seconds; return *this; }
    AdWorldOptions& Settings(std::string json) { adSettingsJson = std::move(json); return *this; }
    AdWorldOptions& Device(engine::DeviceInfo d) { device = std::move(d); return *this; }
};

class AdWorld {
public:
    static constexpr const char* kStatic = "unit/static";
    static constexpr const char* kVideo = "unit/video";
    static constexpr const char* kRewarded = "unit/rewarded";
    static constexpr const char* kBanner = "unit/banner";
    static constexpr const char* kNative = "unit/native";

    explicit AdWorld(AdWorldOptions options = {}) {
        AdConstants::limitAds = AdConstants::isLowEndDevice = AdConstants::sawCompleteRewardedAd = false;
        AdsManager::isUnLockLevel = AdsManager::isRevive = AdsManager::TryVehicle = false;
        MConstants::ISNATIVE_AD_LOADED = false;
        engine::SetPersistentDataPath(folder.path());
        engine::SetAppVersion("2.4");
        engine::SystemInfo::SetOverride(options.device ? *options.device : HighEndDevice());

        switch (options.net) {
            case AdWorldOptions::Net::Online: server = std::make_unique<LocalHttpServer>(200); break;
            case AdWorldOptions::Net::HttpError: server = std::make_unique<LocalHttpServer>(503); break;
            case AdWorldOptions::Net::Silent:
                server = std::make_unique<LocalHttpServer>(200, LocalHttpServer::Mode::Silent);
                break;
            case AdWorldOptions::Net::Refused: break;
        }
        std::string json = options.adSettingsJson.empty() ? AdSettings() : options.adSettingsJson;
        network = engine.AddSystem(engine::ads::AdNetwork::FromSettingsText(json));
        service = engine.AddSystem(std::make_unique<engine::AnalyticsService>(options.service));

        // The first scene: device tier, dispatcher and analytics before the ad services.
        auto first = std::make_unique<engine::GameObject>("Services");
        first->AddComponent<TavikDeviceSettings>();
        first->AddComponent<MainThreadDispatcher>();
        analytics = first->AddComponent<TavikAnalysisManager>();
        engine.activeScene().Add(std::move(first));

        auto ads = std::make_unique<engine::GameObject>("AdServices");
        probe = ads->AddComponent<InternetCheck>();
        probe->probeAddress = server ? server->url("/generate_204") : LocalHttpServer::UnreachableUrl();
        probe->maxInternetCheckTimer = options.probeTimeoutSeconds;
        mediation = ads->AddComponent<MediationInitialization>();
        adapter = ads->AddComponent<AdmobAdListener>();
        adapter->gp_admobStatic = kStatic;
        adapter->gp_admobInterstitial = kVideo;
        adapter->gp_admobRewarded = kRewarded;
        adapter->gp_admobBanner = kBanner;
        adapter->gp_admobNativeBanner = kNative;
        policy = ads->AddComponent<AdsManager>();
        policy->CrossPromotionTemplate = [] {
            auto popup = std::make_unique<engine::GameObject>("CrossPromotion");
            popup->AddComponent<HouseAdvertMarker>();
            return popup;
        };
        engine.activeScene().Add(std::move(ads));
        screens = engine.activeScene().CreateObject("Screens")->AddComponent<RewardScreenProbe>();
        screens->Bind(policy->screens);
    }

    ~AdWorld() {
        engine::SystemInfo::SetOverride(std::nullopt);
        engine::SetPersistentDataPath("");
    }

    static engine::DeviceInfo HighEndDevice() { return {8192, 2048, "Linux test", 0.9f}; }

    // Every unit fills at once unless `fills` says otherwise ("never",
    // {"everyNth": 2}); rewarded videos end as `rewarded` says.
    static std::string AdSettings(const std::map<std::string, std::string>& fills = {},
                                  const std::string& rewarded = "watchedToEnd") {
        std::string units;
        for (const char* unit : {kStatic, kVideo, kRewarded, kBanner, kNative}) {
            auto it = fills.find(unit);
            std::string fill = it == fills.end() ? "\"always\"" : it->second;
            units += std::string(units.empty() ? "" : ",") + R"({"id": ")" + unit + R"(", "fill": )" + fill + "}";
        }
        return R"({"adapters": {"GoogleMobileAdsMediation": "ready", "UnityAdsMediation": "not ready"},
                   "initDelaySeconds": 0.005, "loadDelaySeconds": 0.005, "showSeconds": 0.02,
                   "rewarded": ")" + rewarded + R"(", "units": [)" + units + "]}";
    }

    // Frames until the probe has ended, the SDK thread is idle and the
    // dispatcher is empty for a few frames in a row. The probe and the SDK run
    // on threads and real time, so this waits on real time (at most maxSeconds,
    // room enough for a sanitizer build on a machine busy with other work), not
    // on a count of frames that a loaded machine may run through first.
    void Settle(double maxSeconds = 120) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        int quiet = 0;
        while (quiet < 5 && std::chrono::steady_clock::now() < end) {
            engine.Frame(1.0f / 60.0f);
            bool idle = probe->probeFinished && network->Idle() && dispatcher()->pendingCount() == 0;
            quiet = idle ? quiet + 1 : 0;
            if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(quiet, 5) << "the advert machinery did not settle";
    }

    MainThreadDispatcher* dispatcher() { return MainThreadDispatcher::Instance(); }

    int Loads(const std::string& unit) const {
        int n = 0;
        for (const auto& l : network->loadRequests()) n += l.unitId == unit;
        return n;
    }
    bool bannerVisible() const { return adapter->bannerView && adapter->bannerView->isVisible(); }
    int TotalLoads() const { return static_cast<int>(network->loadRequests().size()); }
    int HouseAdverts() { return static_cast<int>(engine::FindObjectsOfType<HouseAdvertMarker>().size()); }

    // Lines of an analytics file as JSON.
    std::vector<nlohmann::json> Events(const char* file = engine::Analytics::kEventFile) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.path() + file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Engine "Ads_Analysis" events with this value.
    int AdEvents(const std::string& value) const {
        int n = 0;
        for (auto& e : Events())
            n += e["name"] == "Ads_Analysis" && e["parameters"].value("2.4", "") == value;
        return n;
    }

    test_support::LogCapture log;
    TempFolder folder;
    engine::Engine engine;
    std::unique_ptr<LocalHttpServer> server;
    engine::ads::AdNetwork* network = nullptr;
    engine::AnalyticsService* service = nullptr;
    TavikAnalysisManager* analytics = nullptr;
    InternetCheck* probe = nullptr;
    MediationInitialization* mediation = nullptr;
    AdmobAdListener* adapter = nullptr;
    AdsManager* policy = nullptr;
    RewardScreenProbe* screens = nullptr;
};
