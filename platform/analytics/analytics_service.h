// The separate analytics service stand-in, plugged into the engine as a system.
// Like the real service it must first check (and fix) its dependencies: the
// check completes later on a worker thread and says whether the service is
// available. Events logged after that go to "/analytics_service_events.jsonl"
// in the persistent data folder, while collection is switched on.
#pragma once

#include "platform/analytics/event_log_file.h"
#include "platform/runtime/engine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

struct AnalyticsServiceSettings {
    DependencyStatus status = DependencyStatus::Available;
    bool checkFails = false;     // the check itself ends with a fault instead of a status
    double checkSeconds = 0.05;  // real seconds the check takes
};

class AnalyticsService : public EngineSystem {
public:
    static constexpr const char* kEventFile = "/analytics_service_events.jsonl";

    explicit AnalyticsService(AnalyticsServiceSettings settings = {});
    // Joins the check workers.
    ~AnalyticsService() override;

    // The service of the current engine, or null when the engine has none.
    static AnalyticsService* Current();

    // `faulted` true means the check failed and `status` means nothing.
    using CheckCallback = std::function<void(bool faulted, DependencyStatus status)>;
    // The callback runs on a worker thread after the check's time.
    void CheckAndFixDependenciesAsync(CheckCallback onComplete);
    // Any thread.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collection_.load(); }
    // Main thread. Dropped while collection is off.
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

private:
    AnalyticsServiceSettings settings_;
    std::atomic<bool> collection_{false};
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
