// Reports advert events to the engine's analytics or to the analytics service,
// and the game version once per application run through the service. The
// service must first pass its availability check, which completes on a worker
// thread; until then only engine events go out. Never blocks, never fails the
// caller: what cannot be sent is dropped.
#pragma once

#include "platform/runtime/behaviour.h"
#include "services/analytics/analytics_type.h"

#include <atomic>
#include <memory>
#include <string>

class TavikAnalysisManager : public engine::Behaviour {
public:
    static inline TavikAnalysisManager* Instance = nullptr;

    // The version has not been reported yet.
    bool isFirstTime = true;
    AnalyticsType analyticsType = AnalyticsType::ENGINE;  // authored

    // The analytics service reported itself available. Written once by the
    // check's worker thread, read on the main thread.
    bool isServiceInitialized() const { return serviceState_->available.load(std::memory_order_acquire); }

    void AdAnalysis(const std::string& adType);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ReportGameVersion();

    // Shared with the check's worker so its completion never touches a
    // destroyed forwarder.
    struct ServiceState {
        std::atomic<bool> available{false};
    };
    std::shared_ptr<ServiceState> serviceState_ = std::make_shared<ServiceState>();
};
