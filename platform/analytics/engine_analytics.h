// The engine's built-in analytics: custom events with string parameters,
// written to "/analytics_events.jsonl" in the persistent data folder.
// Fire-and-forget, main thread.
#pragma once

#include "platform/analytics/event_log_file.h"

#include <string>

namespace engine::Analytics {

inline constexpr const char* kEventFile = "/analytics_events.jsonl";

void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);

}  // namespace engine::Analytics
