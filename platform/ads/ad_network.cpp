// The ad network stand-in: start-up, object creation, the request log and the
// shown advert.
#include "platform/ads/ad_network.h"

#include "platform/ads/network_core.h"
#include "platform/runtime/log.h"

#include <chrono>

namespace engine::ads {

// Starts the network, hands out advert objects that share one NetworkCore, and reads or ends the
// advert on screen. Start-up callbacks and closing are posted to the core's thread, while the
// request log and the shown advert are read under the core's mutex. A network built as not
// available still creates objects, but their loads fail.
AdNetwork::AdNetwork(AdSettings settings) : AdNetwork(std::move(settings), true) {}

AdNetwork::AdNetwork(AdSettings settings, bool available)
    : core_(std::make_shared<NetworkCore>(std::move(settings), available)) {}

// Advert objects can keep the core alive after the network is gone, so the thread is stopped here
// and not left to the core's own end.
AdNetwork::~AdNetwork() { core_->thread.Stop(); }

std::unique_ptr<AdNetwork> AdNetwork::FromSettingsText(const std::string& jsonText) {
    AdSettingsResult parsed = ParseAdSettings(jsonText);
    if (parsed.settings) return std::make_unique<AdNetwork>(std::move(*parsed.settings));
    Log::Warning("Ad settings rejected (" + parsed.error + "): no network adverts in this run.");
    AdSettings none;
    none.adapters.clear();
    none.initDelaySeconds = none.loadDelaySeconds = 0;  // every request fails at once
    // The constructor taking the availability flag is private, which std::make_unique could not
    // reach.
    return std::unique_ptr<AdNetwork>(new AdNetwork(std::move(none), false));
}

AdNetwork* AdNetwork::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AdNetwork>() : nullptr;
}

bool AdNetwork::available() const { return core_->available; }
const AdSettings& AdNetwork::settings() const { return core_->settings; }

// Each call counts and posts its own callback. An unavailable network still answers, with an empty
// adapter map.
void AdNetwork::Initialize(InitializationCallback onComplete) {
    ++initializeCount_;
    AdapterStatusMap states = core_->available ? core_->settings.adapters : AdapterStatusMap{};
    // The task owns the states and the callback and does not refer to this object.
    core_->thread.Post(core_->settings.initDelaySeconds, [states = std::move(states), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(states);
    });
}

void AdNetwork::SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
bool AdNetwork::iOSAppPauseOnBackground() const { return pauseOnBackground_; }

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(core_, unitId, size, position);
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitialAd(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(core_, unitId);
}

std::shared_ptr<RewardedAd> AdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<RewardedAd>(core_, unitId);
}

// Returns a copy made under the lock, so the caller can walk it while LoadAd appends more records.
std::vector<LoadRecord> AdNetwork::loadRequests() const {
    std::lock_guard lock(core_->mutex);
    return core_->loads;
}

int AdNetwork::LoadRequestCount(AdFormat format) const {
    std::lock_guard lock(core_->mutex);
    int n = 0;
    for (const auto& l : core_->loads) n += l.format == format;
    return n;
}

int AdNetwork::initializeCount() const { return initializeCount_; }

bool AdNetwork::Idle() const { return core_->thread.Idle(); }

std::optional<AdNetwork::ShownAd> AdNetwork::shownAd() const {
    std::lock_guard lock(core_->mutex);
    if (!core_->shown) return std::nullopt;
    // The slot holds the object weakly. If its owner has dropped it, the format and time are still
    // reported, with an empty unit id.
    auto ad = core_->shown->ad.lock();
    float left = std::chrono::duration<float>(core_->shown->ends - std::chrono::steady_clock::now()).count();
    // Between the end time and the closing task the difference is negative, so it is reported as
    // 0.
    return ShownAd{core_->shown->format, ad ? ad->unitId() : std::string(), left > 0 ? left : 0};
}

// Decides the reward now but closes on the SDK thread, where events are raised. With a 5 second
// advert, closing after 3 seconds earns nothing.
void AdNetwork::CloseShownAd() {
    uint64_t token;
    bool earned;
    {
        std::lock_guard lock(core_->mutex);
        if (!core_->shown) return;
        // The token names this very show; if it has ended by the time the task runs, FinishShow
        // does nothing.
        token = core_->shown->token;
        // Closing once the countdown has run out is watching it to the end.
        earned = core_->shown->outcome == RewardedOutcome::WatchedToEnd &&
                 std::chrono::steady_clock::now() >= core_->shown->ends;
    }
    // The core owns the thread that holds the task, so a strong pointer here would make the core
    // keep itself alive while the task waits.
    std::weak_ptr<NetworkCore> weak = core_;
    core_->thread.Post(0, [weak, token, earned] {
        if (auto core = weak.lock()) core->FinishShow(token, earned);
    });
}

}  // namespace engine::ads
