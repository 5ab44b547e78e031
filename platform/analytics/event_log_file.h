// Appends analytics events to a file in the persistent data folder, one JSON
// object per line: {"name": …, "parameters": {…}, "time": seconds}. "time" is
// real seconds since the application started. A write that fails is dropped:
// reporting never stops the game.
#pragma once

#include <map>
#include <string>

namespace engine {

using AnalyticsParameters = std::map<std::string, std::string>;

// `fileName` starts with "/" and is appended to the persistent data folder.
void AppendEventLine(const std::string& fileName, const std::string& name, const AnalyticsParameters& parameters);

}  // namespace engine
