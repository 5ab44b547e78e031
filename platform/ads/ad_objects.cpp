// Advert objects: loading by the fill rules, showing, and raising events on
// the SDK thread.
#include "platform/ads/ad_objects.h"

#include "platform/ads/network_core.h"

namespace engine::ads {

// Takes an advert from its load request to its closing. LoadAd decides the fill and posts the
// answer; FullScreenAd::Show uses up the loaded state, takes the core's single shown slot and
// posts the opening and the timed end; NetworkCore::FinishShow empties the slot and raises the
// closing events. The objects and the slot share the core's mutex, which Raise releases before
// calling handlers.
AdObject::AdObject(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unitId)
    : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {}

// A handler added after Destroy is dropped.
void AdObject::On(AdEvent event, AdEventHandler handler) {
    std::lock_guard lock(core_->mutex);
    if (!destroyed_) handlers_.emplace(event, std::move(handler));
}

// The fill is settled at the time of the request; the delay only postpones the answer.
void AdObject::LoadAd(const AdRequest& request) {
    bool fills = false;
    std::string error;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_) return;
        // Logged before the checks, so requests that fail are counted too.
        core_->loads.push_back({format_, unitId_, request.empty()});
        // Counted per unit id, not per object: two adverts with the same id advance one count.
        int n = ++core_->requestsPerUnit[unitId_];
        UnitSettings defaults;
        const UnitSettings* unit = core_->settings.Find(unitId_, defaults);
        if (!core_->available) {
            error = "The ad network is not available.";
        } else if (!unit) {
            error = "Invalid ad unit id: " + unitId_;
        } else {
            switch (unit->fill.mode) {
                case FillMode::Always: fills = true; break;
                case FillMode::Never: fills = false; break;
                // With everyNth 3, requests 1 and 2 stay empty and request 3 fills. The value must
                // not be 0, as it is the divisor.
                case FillMode::EveryNth: fills = n % unit->fill.everyNth == 0; break;
            }
            if (!fills) error = "No fill.";
        }
        // A new request gives up an advert loaded earlier, even if this one then fails.
        loaded_ = false;
    }
    // Held weakly, so a waiting load does not keep a dropped advert alive; it then ends without an
    // event.
    std::weak_ptr<AdObject> weak = weak_from_this();
    core_->thread.Post(core_->settings.loadDelaySeconds, [weak, fills, error] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->core_->mutex);
            // Destroy may have been called during the delay.
            if (self->destroyed_) return;
            self->loaded_ = fills;
            if (fills) self->OnFilledLocked();
        }
        self->Raise(fills ? AdEvent::Loaded : AdEvent::FailedToLoad, error);
    });
}

bool AdObject::IsLoaded() const {
    std::lock_guard lock(core_->mutex);
    return loaded_ && !destroyed_;
}

// Frees the shown slot if this advert holds it, so another can be shown at once. No Closed event
// follows, and the timed end still waiting no longer finds its token.
void AdObject::Destroy() {
    std::lock_guard lock(core_->mutex);
    destroyed_ = true;
    loaded_ = false;
    handlers_.clear();
    if (core_->shown && core_->shown->ad.lock().get() == this) core_->shown.reset();
}

bool AdObject::destroyed() const {
    std::lock_guard lock(core_->mutex);
    return destroyed_;
}

// Works on a copy of the handlers, so one that calls On or Destroy does not disturb the loop.
// Those already copied still run after such a Destroy.
void AdObject::Raise(AdEvent event, const std::string& message) {
    std::vector<AdEventHandler> toCall;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_) return;
        auto [from, to] = handlers_.equal_range(event);
        for (auto it = from; it != to; ++it) toCall.push_back(it->second);
    }
    // Outside the lock: handlers may call back into the network.
    for (auto& handler : toCall) handler(message);
}

BannerView::BannerView(std::shared_ptr<NetworkCore> core, std::string unitId, AdSize size, AdPosition position)
    : AdObject(std::move(core), AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

AdPosition BannerView::position() const {
    std::lock_guard lock(core_->mutex);
    return position_;
}

void BannerView::SetPosition(AdPosition position) {
    std::lock_guard lock(core_->mutex);
    position_ = position;
}

void BannerView::Show() {
    std::lock_guard lock(core_->mutex);
    hidden_ = false;
}

void BannerView::Hide() {
    std::lock_guard lock(core_->mutex);
    hidden_ = true;
}

// Hiding and loading are separate states: Show on a banner that has not loaded displays nothing
// until the fill arrives.
bool BannerView::isVisible() const {
    std::lock_guard lock(core_->mutex);
    return loaded_ && !hidden_ && !destroyed_;
}

void FullScreenAd::Show() {
    uint64_t token = 0;
    {
        std::lock_guard lock(core_->mutex);
        // One full-screen advert at a time. A refused call raises no event, and an advert refused
        // because another is on screen stays loaded for a later try.
        if (destroyed_ || !loaded_ || core_->shown) return;
        loaded_ = false;  // a shown advert is used up; the next show needs a new load
        UnitSettings defaults;
        const UnitSettings* unit = core_->settings.Find(unitId_, defaults);
        token = core_->nextShowToken++;
        auto ends = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(core_->settings.showSeconds));
        // A unit without settings counts as closed early, so it earns no reward.
        core_->shown = NetworkCore::Shown{weak_from_this(), format_,
                                          unit ? unit->rewarded : RewardedOutcome::ClosedEarly, token, ends};
    }
    std::weak_ptr<AdObject> weak = weak_from_this();
    // Posted so that the handlers run on the SDK thread and not inside the caller's Show.
    core_->thread.Post(0, [weak] {
        if (auto self = weak.lock()) std::static_pointer_cast<FullScreenAd>(self)->Raise(AdEvent::Opening);
    });
    std::weak_ptr<NetworkCore> weakCore = core_;
    uint64_t autoClose = core_->thread.Post(core_->settings.showSeconds, [weakCore, token] {
        auto core = weakCore.lock();
        if (!core) return;
        bool earned;
        {
            std::lock_guard lock(core->mutex);
            // The outcome is read only while this show still holds the slot; FinishShow checks the
            // token again, since the lock is released in between.
            earned = core->shown && core->shown->token == token && core->shown->outcome == RewardedOutcome::WatchedToEnd;
        }
        core->FinishShow(token, earned);
    });
    std::lock_guard lock(core_->mutex);
    // The task id is known only after posting, and by now the advert may have ended or been
    // replaced. The token check keeps the id from being stored with another show.
    if (core_->shown && core_->shown->token == token) core_->shown->autoCloseTask = autoClose;
}

// The timed end and the close button both arrive here. The first one empties the slot, and the
// second finds no matching token and returns, so a show is closed once.
void NetworkCore::FinishShow(uint64_t token, bool earnedReward) {
    std::shared_ptr<AdObject> ad;
    AdFormat format;
    uint64_t autoClose;
    {
        std::lock_guard lock(mutex);
        if (!shown || shown->token != token) return;
        ad = shown->ad.lock();
        format = shown->format;
        autoClose = shown->autoCloseTask;
        // Emptied before the events are raised, so a Closed handler can show the next advert
        // straight away.
        shown.reset();
    }
    // Zero means there is no task id to cancel; a timed end left waiting is stopped by its token.
    if (autoClose) thread.Cancel(autoClose);
    if (!ad) return;
    // One task raises both, so the reward always comes before the close.
    if (format == AdFormat::Rewarded && earnedReward) ad->Raise(AdEvent::UserEarnedReward);
    ad->Raise(AdEvent::Closed);
}

}  // namespace engine::ads
