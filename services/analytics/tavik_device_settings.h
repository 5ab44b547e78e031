// Classes the device at creation and switches network adverts off for the
// whole application run on a low-end one. Must be created before the adapter
// starts loading, i.e. with the first scene.
#pragma once

#include "platform/io/device/device_info.h"
#include "platform/runtime/behaviour.h"

class TavikDeviceSettings : public engine::Behaviour {
public:
    // The tier rules, on what the device reports.
    static bool IsLowEndDevice(const engine::DeviceInfo& device);

    void Awake() override;
};
