// The device tier rules.
#include "services/analytics/tavik_device_settings.h"

#include "services/ads/ad_constants.h"

bool TavikDeviceSettings::IsLowEndDevice(const engine::DeviceInfo& device) {
    // A value the platform does not know (-1, or 0 memory) never makes a device
    // low-end: a desktop without a battery is not a phone with an empty one.
    bool memoryKnown = device.systemMemorySize > 0;
    bool graphicsKnown = device.graphicsMemorySize >= 0;
    bool batteryKnown = device.batteryLevel >= 0;
    return device.operatingSystem.find("Android OS 8.1") != std::string::npos ||
           (memoryKnown && device.systemMemorySize < 1024) ||
           (graphicsKnown && device.graphicsMemorySize < 512) ||
           (batteryKnown && device.batteryLevel < 0.1f && memoryKnown && device.systemMemorySize < 2500);
}

void TavikDeviceSettings::Awake() {
    if (!IsLowEndDevice(engine::SystemInfo::Get())) return;
    AdConstants::limitAds = true;
    AdConstants::isLowEndDevice = true;
}
