// Device information from SDL and the operating system.
#include "platform/io/device/device_info.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <mutex>

namespace engine::SystemInfo {
namespace {

std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}
std::optional<DeviceInfo>& Override() {
    static std::optional<DeviceInfo> values;
    return values;
}

std::string OperatingSystemText() {
    std::string text = SDL_GetPlatform();
    utsname name{};
    if (uname(&name) == 0) text += std::string(" ") + name.release + " " + name.machine;
    return text;
}

float BatteryLevel() {
    int percent = -1;
    SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1;
    return static_cast<float>(percent) / 100.0f;
}

}  // namespace

DeviceInfo Get() {
    {
        std::lock_guard lock(OverrideMutex());
        if (Override()) return *Override();
    }
    DeviceInfo info;
    info.systemMemorySize = SDL_GetSystemRAM();
    // SDL has no graphics memory query; the renderer could ask the driver, but
    // until it does the size is unknown rather than guessed.
    info.graphicsMemorySize = -1;
    info.operatingSystem = OperatingSystemText();
    info.batteryLevel = BatteryLevel();
    return info;
}

void SetOverride(std::optional<DeviceInfo> values) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(values);
}

}  // namespace engine::SystemInfo
