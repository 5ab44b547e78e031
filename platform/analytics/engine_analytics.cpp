// Engine analytics custom events.
#include "platform/analytics/engine_analytics.h"

namespace engine::Analytics {

void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AppendEventLine(kEventFile, name, parameters);
}

}  // namespace engine::Analytics
