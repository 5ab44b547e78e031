// The player-event forwarder.
#include "services/analytics/platform_analytics_script.h"

#include "platform/analytics/engine_analytics.h"
#include "platform/runtime/engine.h"

// Passes named player events straight on to the engine's analytics, through a static pointer that
// the latest created object takes over and that is cleared when that object goes.
void PlatformAnalyticsScript::Awake() { instance = this; }

void PlatformAnalyticsScript::Start() { engine::DontDestroyOnLoad(gameObject()); }

void PlatformAnalyticsScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlatformAnalyticsScript::AddPlatformEvent(const std::string& EventName, const engine::AnalyticsParameters& parameters) {
    engine::Analytics::CustomEvent(EventName, parameters);
}
