// Analytics service stand-in: the threaded dependency check and event logging.
#include "platform/analytics/analytics_service.h"

#include <chrono>

namespace engine {

AnalyticsService::AnalyticsService(AnalyticsServiceSettings settings) : settings_(settings) {}

AnalyticsService::~AnalyticsService() {
    std::lock_guard lock(workersMutex_);
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

AnalyticsService* AnalyticsService::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnalyticsService>() : nullptr;
}

void AnalyticsService::CheckAndFixDependenciesAsync(CheckCallback onComplete) {
    AnalyticsServiceSettings s = settings_;
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back([s, onComplete = std::move(onComplete)] {
        std::this_thread::sleep_for(std::chrono::duration<double>(s.checkSeconds));
        if (onComplete) onComplete(s.checkFails, s.status);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { collection_.store(enabled); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    if (!collection_.load()) return;
    AppendEventLine(kEventFile, name, {{parameterName, value}});
}

}  // namespace engine
