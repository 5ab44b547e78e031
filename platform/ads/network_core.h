// State shared by the ad network and its advert objects, guarded by one lock.
// Objects keep the core alive, so an object that outlives the network only
// stops getting events.
#pragma once

#include "platform/ads/ad_objects.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/sdk_thread.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace engine::ads {

struct NetworkCore {
    explicit NetworkCore(AdSettings s, bool isAvailable) : settings(std::move(s)), available(isAvailable) {}

    mutable std::mutex mutex;
    const AdSettings settings;
    const bool available;  // false when the settings were rejected: nothing ever fills
    std::map<std::string, int> requestsPerUnit;
    std::vector<LoadRecord> loads;

    // The full-screen advert on screen now, if any.
    struct Shown {
        std::weak_ptr<AdObject> ad;
        AdFormat format;
        RewardedOutcome outcome;
        uint64_t token;
        std::chrono::steady_clock::time_point ends;
        uint64_t autoCloseTask = 0;  // the SDK thread task that ends it when nobody closes it
    };
    std::optional<Shown> shown;
    uint64_t nextShowToken = 1;

    // Declared last: stopped first, so no task runs on a half-destroyed core.
    SdkThread thread;

    // Ends the shown advert `token` (no-op when it already ended); on the SDK thread.
    void FinishShow(uint64_t token, bool earnedReward);
};

}  // namespace engine::ads
