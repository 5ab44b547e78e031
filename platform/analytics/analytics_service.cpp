// Analytics service stand-in: the threaded dependency check and event logging.
#include "platform/analytics/analytics_service.h"

#include <chrono>
#include <memory>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

AnalyticsService::AnalyticsService(AnalyticsServiceSettings settings) : settings_(settings) {}

// Destroying a joinable std::thread ends the program, so this waits for checks still sleeping and
// for their callbacks.
AnalyticsService::~AnalyticsService() {
    std::lock_guard lock(workersMutex_);
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

AnalyticsService* AnalyticsService::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnalyticsService>() : nullptr;
}

void AnalyticsService::CheckAndFixDependenciesAsync(CheckCallback onComplete) {
    // The worker and the timer get their own copy of the settings and use nothing of the service
    // itself.
    AnalyticsServiceSettings s = settings_;
#ifdef __EMSCRIPTEN__
    // One thread in the browser: the check ends on a timer instead.
    auto* pending = new std::function<void()>([s, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(s.checkFails, s.status);
    });
    // The timer takes a plain pointer, so ownership passes through it and the callback's
    // unique_ptr frees the function after its one run.
    emscripten_set_timeout(
        [](void* arg) {
            std::unique_ptr<std::function<void()>> done(static_cast<std::function<void()>*>(arg));
            (*done)();
        },
        s.checkSeconds * 1000.0, pending);
    return;
#endif
    std::lock_guard lock(workersMutex_);
    // Finished threads stay in the list until the destructor joins them. An empty callback is
    // allowed.
    workers_.emplace_back([s, onComplete = std::move(onComplete)] {
        std::this_thread::sleep_for(std::chrono::duration<double>(s.checkSeconds));
        if (onComplete) onComplete(s.checkFails, s.status);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { collection_.store(enabled); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    // Collection starts switched off, so events are dropped until it is enabled.
    if (!collection_.load()) return;
    AppendEventLine(kEventFile, name, {{parameterName, value}});
}

}  // namespace engine
