// The ad network SDK stand-in, plugged into the engine as a system so it lives
// as long as the engine and stops its thread after every object is gone.
//
// Like the real SDK: Initialize() starts the mediation adapters and reports
// each one's state; advert objects are created per unit id and load, show and
// raise their events on the SDK thread after the authored delays. When a window
// is open the shown advert is drawn as a full-screen overlay with a countdown
// and a close button (see shownAd()/CloseShownAd()); headless it ends by its
// settings alone.
#pragma once

#include "platform/ads/ad_objects.h"
#include "platform/ads/ad_settings.h"
#include "platform/runtime/engine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

struct NetworkCore;

using AdapterStatusMap = std::map<std::string, AdapterState>;
using InitializationCallback = std::function<void(const AdapterStatusMap&)>;

class AdNetwork : public EngineSystem {
public:
    explicit AdNetwork(AdSettings settings);
    ~AdNetwork() override;

    // From the authored settings text. Text that does not parse gives a network
    // that starts no adapter and fills nothing, after one log line saying why.
    static std::unique_ptr<AdNetwork> FromSettingsText(const std::string& jsonText);
    // The network of the current engine, or null when the engine has none.
    static AdNetwork* Current();

    bool available() const;
    const AdSettings& settings() const;

    // The callback runs on the SDK thread after the start-up delay.
    void Initialize(InitializationCallback onComplete);
    // iOS only: pause the game while an advert covers it. Kept so the call is made.
    void SetiOSAppPauseOnBackground(bool pause);
    bool iOSAppPauseOnBackground() const;

    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

    // Every load request so far, in order (for the overlay's debug line and tests).
    std::vector<LoadRecord> loadRequests() const;
    int LoadRequestCount(AdFormat format) const;
    int initializeCount() const;
    // Nothing is waiting on the SDK thread.
    bool Idle() const;

    struct ShownAd {
        AdFormat format;
        std::string unitId;
        float secondsLeft;  // real seconds until it closes by itself
    };
    // The full-screen advert on screen now.
    std::optional<ShownAd> shownAd() const;
    // The player pressed the overlay's close button: the advert closes now; a
    // rewarded video closed before its end earns nothing.
    void CloseShownAd();

private:
    AdNetwork(AdSettings settings, bool available);
    std::shared_ptr<NetworkCore> core_;
    bool pauseOnBackground_ = false;
    int initializeCount_ = 0;
};

}  // namespace engine::ads
