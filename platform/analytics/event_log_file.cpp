// JSON-lines writer shared by the engine analytics and the service stand-in.
#include "platform/analytics/event_log_file.h"

#include "platform/io/persistent_data.h"
#include "platform/runtime/time.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace engine {

void AppendEventLine(const std::string& fileName, const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::json line;
    line["name"] = name;
    line["parameters"] = nlohmann::json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    line["time"] = Time::realtimeSinceStartup;
    // Replace, not throw, on text that is not UTF-8: names come from game data.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    static std::mutex fileMutex;
    std::lock_guard lock(fileMutex);
    std::ofstream out(PersistentDataPath() + fileName, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
}

}  // namespace engine
