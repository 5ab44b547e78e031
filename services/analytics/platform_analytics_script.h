// Forwards the player's events (a name and string parameters) to the engine's
// analytics as custom events. Survives scene loads; the newest one wins.
#pragma once

#include "platform/analytics/event_log_file.h"
#include "platform/runtime/behaviour.h"

#include <string>

class PlatformAnalyticsScript : public engine::Behaviour {
public:
    static inline PlatformAnalyticsScript* instance = nullptr;

    // Fire-and-forget; numbers are sent as their decimal text.
    void AddPlatformEvent(const std::string& EventName, const engine::AnalyticsParameters& parameters = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
