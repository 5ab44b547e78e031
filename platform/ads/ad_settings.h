// How the ad network stand-in behaves, from authored data (a JSON text):
// which mediation adapters start, which unit ids exist, whether requests fill,
// how long loads take, and how a shown rewarded video ends.
//
//   { "adapters": { "GoogleMobileAdsMediation": "ready", "UnityAdsMediation": "not ready" },
//     "initDelaySeconds": 0.2, "loadDelaySeconds": 0.5, "showSeconds": 5,
//     "fill": "always" | "never" | { "everyNth": 3 },
//     "rewarded": "watchedToEnd" | "closedEarly",
//     "units": [ { "id": "ca-app-pub-…/…", "fill": "never", "rewarded": "closedEarly" } ] }
//
// Every key is optional. With no "units" every unit id is accepted with the
// defaults; with a list, a request for any other id fails like a bad unit id.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class AdapterState { NotReady, Ready };
enum class FillMode { Always, Never, EveryNth };
enum class RewardedOutcome { WatchedToEnd, ClosedEarly };

struct FillRule {
    FillMode mode = FillMode::Always;
    int everyNth = 1;  // with EveryNth: requests n, 2n, 3n… of a unit fill
};

struct UnitSettings {
    std::string id;
    FillRule fill;
    RewardedOutcome rewarded = RewardedOutcome::WatchedToEnd;
};

struct AdSettings {
    std::map<std::string, AdapterState> adapters{{"GoogleMobileAdsMediation", AdapterState::Ready}};
    double initDelaySeconds = 0.1;  // real seconds until the start-up completes
    double loadDelaySeconds = 0.5;  // real seconds from a load request to its result
    double showSeconds = 5;         // real seconds a full-screen advert stays up when nobody closes it
    FillRule fill;
    RewardedOutcome rewarded = RewardedOutcome::WatchedToEnd;
    std::vector<UnitSettings> units;

    // The rules for a unit id; null when a unit list is given and the id is not in it.
    const UnitSettings* Find(const std::string& unitId, UnitSettings& defaults) const;
};

struct AdSettingsResult {
    std::optional<AdSettings> settings;
    std::string error;  // why the text was rejected; empty when settings is set
};

// Never throws: malformed text, wrong types, unknown words and out-of-range
// numbers are reported in `error`.
AdSettingsResult ParseAdSettings(const std::string& jsonText);

}  // namespace engine::ads
