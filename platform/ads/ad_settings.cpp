// Parsing of the ad network stand-in's authored settings.
#include "platform/ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::ads {
namespace {

using nlohmann::json;

// Longest delay the stand-in accepts: a longer one is a typo, and it would keep
// the SDK thread's queue alive past any test or play session.
constexpr double kMaxDelaySeconds = 600;

// An absent key counts as success and leaves `out` as it was, so the default from AdSettings
// stands. The lookup must come first: operator[] on a const json object is undefined for a key
// that is not there.
bool ReadDelay(const json& root, const char* key, double& out, std::string& error) {
    if (!root.contains(key)) return true;
    const json& v = root[key];
    // The type test comes first because get<double>() throws on a value that is not a number. Both
    // ends are accepted: 0 and 600 pass, -0.1 and 600.5 are refused.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
        v.get<double>() > kMaxDelaySeconds) {
        error = std::string("\"") + key + "\" must be a number of seconds from 0 to 600";
        return false;
    }
    out = v.get<double>();
    return true;
}

// `out` is written only when the value matches one of the accepted forms; anything else falls
// through to the shared error at the end.
bool ReadFill(const json& v, FillRule& out, std::string& error) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "always") { out = {FillMode::Always, 1}; return true; }
        if (s == "never") { out = {FillMode::Never, 1}; return true; }
    } else if (v.is_object() && v.size() == 1 && v.contains("everyNth") && v["everyNth"].is_number_integer()) {
        // Read wide and range-checked before the narrowing to int. {"everyNth": 3} gives EveryNth
        // with 3, while 0 and 1000001 reach the error below. 3.0 never gets here because it is not
        // an integer in JSON, nor does an object with a second key.
        long long n = v["everyNth"].get<long long>();
        if (n >= 1 && n <= 1000000) {
            out = {FillMode::EveryNth, static_cast<int>(n)};
            return true;
        }
    }
    error = "\"fill\" must be \"always\", \"never\" or {\"everyNth\": n} with n >= 1";
    return false;
}

bool ReadRewarded(const json& v, RewardedOutcome& out, std::string& error) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "watchedToEnd") { out = RewardedOutcome::WatchedToEnd; return true; }
        if (s == "closedEarly") { out = RewardedOutcome::ClosedEarly; return true; }
    }
    error = "\"rewarded\" must be \"watchedToEnd\" or \"closedEarly\"";
    return false;
}

bool ReadAdapters(const json& v, std::map<std::string, AdapterState>& out, std::string& error) {
    if (!v.is_object()) {
        error = "\"adapters\" must map adapter names to \"ready\" or \"not ready\"";
        return false;
    }
    // A given map replaces the built-in adapter entry instead of merging with it, so an empty
    // object leaves no adapters at all.
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        // One bad entry rejects the whole map. `out` may then hold the entries before it, which
        // does no harm because ParseAdSettings hands out no settings after a failure.
        if (!it.value().is_string() || (it.value() != "ready" && it.value() != "not ready") || it.key().empty()) {
            error = "adapter \"" + it.key() + "\" must be \"ready\" or \"not ready\"";
            return false;
        }
        out[it.key()] = it.value() == "ready" ? AdapterState::Ready : AdapterState::NotReady;
    }
    return true;
}

// `defaults` must already hold the top-level "fill" and "rewarded", since units copy them here.
bool ReadUnits(const json& v, const AdSettings& defaults, std::vector<UnitSettings>& out, std::string& error) {
    if (!v.is_array()) {
        error = "\"units\" must be a list";
        return false;
    }
    for (const json& u : v) {
        if (!u.is_object() || !u.contains("id") || !u["id"].is_string() || u["id"].get<std::string>().empty()) {
            error = "every unit needs a non-empty \"id\"";
            return false;
        }
        // Start from the defaults and override only what the unit names: with a top-level "fill"
        // of "never", a unit giving just an "id" gets Never.
        UnitSettings unit{u["id"].get<std::string>(), defaults.fill, defaults.rewarded};
        if (u.contains("fill") && !ReadFill(u["fill"], unit.fill, error)) return false;
        if (u.contains("rewarded") && !ReadRewarded(u["rewarded"], unit.rewarded, error)) return false;
        out.push_back(std::move(unit));
    }
    return true;
}

}  // namespace

// The result points either at the caller's `defaults` or into `units`, so it is valid only while
// that object lives and the list is unchanged.
const UnitSettings* AdSettings::Find(const std::string& unitId, UnitSettings& defaults) const {
    if (units.empty()) {
        defaults = {unitId, fill, rewarded};
        return &defaults;
    }
    // Duplicate ids are not refused when parsing; the first one in the list wins.
    for (const auto& u : units)
        if (u.id == unitId) return &u;
    return nullptr;
}

AdSettingsResult ParseAdSettings(const std::string& jsonText) {
    AdSettingsResult result;
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    json root = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "the settings must be a JSON object";
        return result;
    }
    AdSettings s;
    std::string& e = result.error;
    // The order matters: "units" comes last because ReadUnits takes `s.fill` and `s.rewarded` as
    // defaults. The && chain stops at the first failure, so `error` describes that one.
    bool ok = ReadDelay(root, "initDelaySeconds", s.initDelaySeconds, e) &&
              ReadDelay(root, "loadDelaySeconds", s.loadDelaySeconds, e) &&
              ReadDelay(root, "showSeconds", s.showSeconds, e) &&
              (!root.contains("adapters") || ReadAdapters(root["adapters"], s.adapters, e)) &&
              (!root.contains("fill") || ReadFill(root["fill"], s.fill, e)) &&
              (!root.contains("rewarded") || ReadRewarded(root["rewarded"], s.rewarded, e)) &&
              (!root.contains("units") || ReadUnits(root["units"], s, s.units, e));
    if (ok) result.settings = std::move(s);
    return result;
}

}  // namespace engine::ads
