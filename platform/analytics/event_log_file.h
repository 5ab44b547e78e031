// Appends analytics events to a file in the persistent data folder, one JSON
// object per line: {"name": …, "parameters": {…}, "time": seconds}. "time" is
// real seconds since the application started. A line that cannot be written
// (full disk, no permission) is dropped, because reporting never stops the
// game, but it is counted and the first drop is logged once. A file that
// reaches kMaxEventFileBytes is renamed to its name + ".1" (replacing the
// older one) and a new file begun, so the log cannot fill a phone's storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

using AnalyticsParameters = std::map<std::string, std::string>;

inline constexpr size_t kMaxEventFileBytes = 1u << 20;

// `fileName` starts with "/" and is appended to the persistent data folder.
void AppendEventLine(const std::string& fileName, const std::string& name, const AnalyticsParameters& parameters);

// Lines dropped since the application started, over all event files.
uint64_t DroppedEventLines();

}  // namespace engine
