// The ad network's advert objects: banner views, interstitials and the
// rewarded advert. The game creates them through AdNetwork, subscribes to their
// events, loads them with an (empty) request and shows them. Every event is
// raised on the SDK thread, never on the caller's; handlers must hand the work
// to the main thread themselves. Any method may be called from any thread.
#pragma once

#include "platform/ads/ad_settings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

struct NetworkCore;

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, UserEarnedReward };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;  // the "smart" banner: the screen's width, height by screen
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    static AdSize SmartBanner() { return {-1, 50, true}; }
    bool operator==(const AdSize&) const = default;
};

// What a load asks for. The game always sends an empty one.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    static AdRequest Empty() { return {}; }
    bool empty() const { return keywords.empty() && extras.empty(); }
};

// One load request as the network received it.
struct LoadRecord {
    AdFormat format;
    std::string unitId;
    bool emptyRequest;
};

// The argument is the network's error text for FailedToLoad, empty otherwise.
using AdEventHandler = std::function<void(const std::string& message)>;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    // Adds a handler; several may listen to one event.
    void On(AdEvent event, AdEventHandler handler);
    // The result (Loaded or FailedToLoad) follows after the load delay.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // No event is raised after this; the object is unloaded and hidden.
    void Destroy();
    bool destroyed() const;

protected:
    friend class AdNetwork;
    friend struct NetworkCore;
    void Raise(AdEvent event, const std::string& message = {});
    // Called under the network's lock when a load fills.
    virtual void OnFilledLocked() {}

    std::shared_ptr<NetworkCore> core_;
    const AdFormat format_;
    const std::string unitId_;
    // Guarded by the network's lock.
    bool loaded_ = false;
    bool destroyed_ = false;
    std::multimap<AdEvent, AdEventHandler> handlers_;
};

// A banner is on screen as soon as it has loaded, until it is hidden.
class BannerView : public AdObject {
public:
    BannerView(std::shared_ptr<NetworkCore> core, std::string unitId, AdSize size, AdPosition position);
    AdSize size() const { return size_; }
    AdPosition position() const;
    void SetPosition(AdPosition position);
    void Show();
    void Hide();
    bool isVisible() const;

private:
    const AdSize size_;
    AdPosition position_;  // guarded by the network's lock
    bool hidden_ = false;  // guarded by the network's lock
};

// Interstitials and the rewarded advert cover the screen while shown. Show()
// on an advert that is not loaded does nothing. Opening follows at once;
// Closed after the advert's time or when the player closes it; a rewarded
// advert watched to the end raises UserEarnedReward just before Closed.
class FullScreenAd : public AdObject {
public:
    using AdObject::AdObject;
    void Show();
};

class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(std::shared_ptr<NetworkCore> core, std::string unitId)
        : FullScreenAd(std::move(core), AdFormat::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
public:
    RewardedAd(std::shared_ptr<NetworkCore> core, std::string unitId)
        : FullScreenAd(std::move(core), AdFormat::Rewarded, std::move(unitId)) {}
};

}  // namespace engine::ads
