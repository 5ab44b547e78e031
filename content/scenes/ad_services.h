// The ad services object of the game: the connectivity probe, the ad network
// start-up, the adapter and the placement policy on one object, made from its
// template by the menu navigator the first time the menus open. Its authored
// values (unit ids, banner places, the probe's address and time-out) and the
// ad network's own behaviour come from one JSON data file.
#pragma once

#include "platform/ads/ad_objects.h"
#include "platform/runtime/game_object.h"

#include <string>

namespace scenes {

// One set of the application id and the five advert unit ids.
struct AdUnitIds {
    std::string appId, banner, nativeBanner, staticInterstitial, videoInterstitial, rewarded;
};

struct AdServicesSettings {
    std::string probeAddress = "https://www.google.com/";
    int probeTimeoutSeconds = 6;
    bool shouldInitializeMediation = true;
    AdUnitIds android, ios;
    engine::ads::AdPosition bannerPosition = engine::ads::AdPosition::Top;
    engine::ads::AdPosition nativeBannerPosition = engine::ads::AdPosition::Top;
    bool isSmartBanner = false;
    // The "network" object as text, for engine::ads::AdNetwork::FromSettingsText.
    std::string networkSettingsText = "{}";
};

// The settings file shipped with the game.
std::string DefaultAdServicesFile();

// Never throws. On bad text `error` says why and `out` keeps its values,
// except that its network text then starts no adapter, so no advert loads.
bool ParseAdServicesSettings(const std::string& text, AdServicesSettings& out, std::string& error);
bool LoadAdServicesSettings(const std::string& path, AdServicesSettings& out, std::string& error);

// A probe address that is not a web address: the probe fails at once and the
// run goes on with network adverts off, as on a phone with no connection.
inline constexpr const char* kOfflineProbeAddress = "offline:";

// The ad services template. With `offline` the probe never leaves the
// machine. `houseAdvert` is the policy's house advert popup.
engine::Prefab AdServicesTemplate(const AdServicesSettings& settings, bool offline, engine::Prefab houseAdvert);

}  // namespace scenes
