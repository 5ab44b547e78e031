// What the game may ask about the device it runs on, like the engine's
// SystemInfo: memory, graphics memory, the operating system and the battery.
// Read once at start-up by the device tier check; tests replace the values.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct DeviceInfo {
    int systemMemorySize = 0;     // MB
    int graphicsMemorySize = -1;  // MB; -1 when the platform does not say
    std::string operatingSystem;  // e.g. "Linux 6.1.0 x86_64" or "Android OS 8.1.0 / API-27"
    float batteryLevel = -1;      // 0 to 1; -1 when there is no battery or it is unknown
};

namespace SystemInfo {
// The override when one is set, otherwise what the platform reports.
DeviceInfo Get();
// Replaces what Get() returns (nullopt restores the platform's values).
void SetOverride(std::optional<DeviceInfo> values);
}  // namespace SystemInfo

}  // namespace engine
