// The ad services settings file and the object built from it.
#include "content/scenes/ad_services.h"

#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "services/ads/internet_check.h"
#include "services/ads/mediation_initialization.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace scenes {
namespace {

using nlohmann::json;

// Settings the ad network cannot parse: it then starts no adapter.
constexpr const char* kNoNetwork = "not settings";

// Reads one banner place by its exact, case-sensitive name. A missing key is no error and leaves
// `out` as it was, so the default stands; a value of another type or an unlisted name fails with
// the key in the message.
bool ReadPosition(const json& object, const char* key, engine::ads::AdPosition& out, std::string& error) {
    static const std::map<std::string, engine::ads::AdPosition> names = {
        {"top", engine::ads::AdPosition::Top},           {"bottom", engine::ads::AdPosition::Bottom},
        {"topLeft", engine::ads::AdPosition::TopLeft},   {"topRight", engine::ads::AdPosition::TopRight},
        {"bottomLeft", engine::ads::AdPosition::BottomLeft}, {"bottomRight", engine::ads::AdPosition::BottomRight},
        {"center", engine::ads::AdPosition::Center}};
    if (!object.contains(key)) return true;
    const json& value = object.at(key);
    // The type is tested first because get<std::string>() throws on anything but a string. Both
    // kinds of bad value end up at names.end() and share one error.
    auto it = value.is_string() ? names.find(value.get<std::string>()) : names.end();
    if (it == names.end()) {
        error = std::string("adapter.") + key + ": not a banner position";
        return false;
    }
    out = it->second;
    return true;
}

// Fills one platform's ids, leaving those not mentioned as they were. Ids are written as they are
// read, so {"banner": "b", "rewarded": 5} under "android" sets the banner and then fails with
// "adapter.android.rewarded: not a string". ParseAdServicesSettings hands in a copy, which keeps
// such half-read sets from its caller.
bool ReadIds(const json& adapter, const char* key, AdUnitIds& out, std::string& error) {
    if (!adapter.contains(key)) return true;
    const json& ids = adapter.at(key);
    if (!ids.is_object()) {
        error = std::string("adapter.") + key + ": not an object";
        return false;
    }
    // Pairs each JSON key with the field it fills. The names differ for two of them: "static" goes
    // to staticInterstitial and "interstitial" to videoInterstitial.
    const std::pair<const char*, std::string*> fields[] = {
        {"appId", &out.appId},       {"banner", &out.banner},
        {"nativeBanner", &out.nativeBanner}, {"static", &out.staticInterstitial},
        {"interstitial", &out.videoInterstitial}, {"rewarded", &out.rewarded}};
    for (auto& [name, field] : fields) {
        if (!ids.contains(name)) continue;
        if (!ids.at(name).is_string()) {
            error = std::string("adapter.") + key + "." + name + ": not a string";
            return false;
        }
        *field = ids.at(name).get<std::string>();
    }
    return true;
}

// Overwrites only the settings the JSON names, stopping at the first bad value with `error` set.
// `s` may then be partly changed, so callers must pass a scratch copy. A "probe" or "mediation"
// that is not an object is passed over, since contains() is false on other types, while such an
// "adapter" is an error.
bool Parse(const json& root, AdServicesSettings& s, std::string& error) {
    if (!root.is_object()) return error = "not a JSON object", false;
    if (root.contains("probe")) {
        const json& probe = root.at("probe");
        if (probe.contains("address")) {
            if (!probe.at("address").is_string()) return error = "probe.address: not a string", false;
            s.probeAddress = probe.at("address").get<std::string>();
        }
        if (probe.contains("timeoutSeconds")) {
            const json& t = probe.at("timeoutSeconds");
            // The type check has to come first, as get<int>() throws on a string. 1 and 60 are
            // accepted; 0, 61 and 6.0 are refused, the last because JSON reads it as a
            // floating-point number.
            if (!t.is_number_integer() || t.get<int>() < 1 || t.get<int>() > 60)
                return error = "probe.timeoutSeconds: not a whole number of seconds from 1 to 60", false;
            s.probeTimeoutSeconds = t.get<int>();
        }
    }
    if (root.contains("mediation") && root.at("mediation").contains("shouldInitializeMediation")) {
        const json& m = root.at("mediation").at("shouldInitializeMediation");
        if (!m.is_boolean()) return error = "mediation.shouldInitializeMediation: not true or false", false;
        s.shouldInitializeMediation = m.get<bool>();
    }
    if (root.contains("adapter")) {
        const json& adapter = root.at("adapter");
        if (!adapter.is_object()) return error = "adapter: not an object", false;
        // The chain stops at the first failure, so `error` keeps that reader's message.
        if (!ReadIds(adapter, "android", s.android, error) || !ReadIds(adapter, "ios", s.ios, error) ||
            !ReadPosition(adapter, "bannerPosition", s.bannerPosition, error) ||
            !ReadPosition(adapter, "nativeBannerPosition", s.nativeBannerPosition, error))
            return false;
        if (adapter.contains("isSmartBanner")) {
            if (!adapter.at("isSmartBanner").is_boolean())
                return error = "adapter.isSmartBanner: not true or false", false;
            s.isSmartBanner = adapter.at("isSmartBanner").get<bool>();
        }
    }
    // Turned back into text because the network parses its own settings. Unlike the other values,
    // a missing "network" resets this to "{}" instead of keeping what `s` held.
    s.networkSettingsText = root.contains("network") ? root.at("network").dump() : "{}";
    return true;
}

}  // namespace

std::string DefaultAdServicesFile() { return std::string(GAME_SCENES_DATA_DIR) + "/ad_services.json"; }

bool ParseAdServicesSettings(const std::string& text, AdServicesSettings& out, std::string& error) {
    // With exceptions off, bad text gives a discarded value instead of throwing, which the next
    // test catches.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        out.networkSettingsText = kNoNetwork;
        return false;
    }
    // Starts from the caller's values so that keys left out keep them, and works on a copy so that
    // an error halfway leaves `out` without a mix of old and new. Only the network text is changed
    // on failure.
    AdServicesSettings parsed = out;
    if (!Parse(root, parsed, error)) {
        out.networkSettingsText = kNoNetwork;
        return false;
    }
    out = std::move(parsed);
    return true;
}

// Reads the whole file and leaves the checking to ParseAdServicesSettings, putting the path in
// front of its message, as in "<path>: not valid JSON". An unreadable file blocks the network text
// in the same way as bad content does.
bool LoadAdServicesSettings(const std::string& path, AdServicesSettings& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        out.networkSettingsText = kNoNetwork;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseAdServicesSettings(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Returns a function that builds a new object on each call. It captures copies of its arguments,
// so the caller's settings may be gone by the time it runs, and later changes to them have no
// effect on it.
engine::Prefab AdServicesTemplate(const AdServicesSettings& settings, bool offline, engine::Prefab houseAdvert) {
    return [settings, offline, houseAdvert] {
        auto object = std::make_unique<engine::GameObject>("AdServices");
        // The probe first: it starts the whole chain when its answer comes.
        auto* probe = object->AddComponent<InternetCheck>();
        // Offline replaces only the address; the time-out still comes from the settings.
        probe->probeAddress = offline ? kOfflineProbeAddress : settings.probeAddress;
        probe->maxInternetCheckTimer = settings.probeTimeoutSeconds;
        object->AddComponent<MediationInitialization>()->shouldInitializeMediation =
            settings.shouldInitializeMediation;

        auto* adapter = object->AddComponent<AdmobAdListener>();
        // Both platforms' ids are copied, Android's to the gp_ fields and iOS's to the ios_ ones,
        // with no choice between them made here. staticInterstitial goes to the Static field and
        // videoInterstitial to the Interstitial one.
        const AdUnitIds& a = settings.android;
        adapter->gp_admobAppId = a.appId;
        adapter->gp_admobBanner = a.banner;
        adapter->gp_admobNativeBanner = a.nativeBanner;
        adapter->gp_admobStatic = a.staticInterstitial;
        adapter->gp_admobInterstitial = a.videoInterstitial;
        adapter->gp_admobRewarded = a.rewarded;
        const AdUnitIds& i = settings.ios;
        adapter->ios_admobAppId = i.appId;
        adapter->ios_admobBanner = i.banner;
        adapter->ios_admobNativeBanner = i.nativeBanner;
        adapter->ios_admobStatic = i.staticInterstitial;
        adapter->ios_admobInterstitial = i.videoInterstitial;
        adapter->ios_admobRewarded = i.rewarded;
        adapter->bannerPosition = settings.bannerPosition;
        adapter->nativeBannerPosition = settings.nativeBannerPosition;
        adapter->isSmartBanner = settings.isSmartBanner;

        object->AddComponent<AdsManager>()->CrossPromotionTemplate = houseAdvert;
        return object;
    };
}

}  // namespace scenes
