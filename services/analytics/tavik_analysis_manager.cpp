// Advert events, the version report and the service's start-up check.
#include "services/analytics/tavik_analysis_manager.h"

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/app_version.h"
#include "platform/analytics/engine_analytics.h"
#include "platform/runtime/engine.h"

void TavikAnalysisManager::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void TavikAnalysisManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TavikAnalysisManager::OnEnable() {
    engine::AnalyticsService* service = engine::AnalyticsService::Current();
    if (!service) return;  // no service in this build: only engine events are sent
    std::weak_ptr<ServiceState> state = serviceState_;
    // Runs on the check's worker thread: it only switches collection on and sets the flag.
    service->CheckAndFixDependenciesAsync([state, service](bool faulted, engine::DependencyStatus status) {
        if (faulted) return;
        service->SetAnalyticsCollectionEnabled(true);
        if (status != engine::DependencyStatus::Available) return;
        if (auto live = state.lock()) live->available.store(true, std::memory_order_release);
    });
}

void TavikAnalysisManager::AdAnalysis(const std::string& adType) {
    if (analyticsType == AnalyticsType::ENGINE) {
        engine::Analytics::CustomEvent("Ads_Analysis", {{engine::AppVersion(), adType}});
    } else if (analyticsType == AnalyticsType::SERVICE && isServiceInitialized()) {
        if (auto* service = engine::AnalyticsService::Current()) service->LogEvent("Ads_Analysis", "Ads", adType);
    }
    if (isFirstTime) ReportGameVersion();
}

void TavikAnalysisManager::ReportGameVersion() {
    if (!isServiceInitialized()) return;  // tried again with the next advert event
    if (auto* service = engine::AnalyticsService::Current())
        service->LogEvent("Game_Version", "Version", "V_" + engine::AppVersion());
    isFirstTime = false;
}
