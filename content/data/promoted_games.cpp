// Reading the promoted games and making the promotion defaults.
#include "content/data/promoted_games.h"

#include "content/json_file.h"
#include "services/promo/app_store_address.h"
#include "services/promo/promo_data.h"

namespace content {

// Reads the promoted games and makes the default promotion objects from them. ReadPromotedGames
// builds the catalogue and the store links side by side, one of each per game, and hands them over
// only when the whole file was accepted. BuildPromoDefaultsObject then uses the links alone.
bool ReadPromotedGames(const std::string& path, PromotedGames& out, std::string& error) {
    nlohmann::json j;
    if (!LoadJsonFile(path, j, error)) return false;
    std::string problem;
    FieldReader r(j, "", &problem);
    PromotedGames games;
    size_t n = r.ArraySize("games");
    // The r.ok() test keeps this message for a list that was read but is empty.
    if (r.ok() && n == 0) r.Fail("games", "must list at least one game");
    for (size_t i = 0; i < n && r.ok(); ++i) {
        FieldReader g = r.Element("games", i);
        AdsList a;
        g.String("Name", a.Name, true);
        g.String("Icon", a.Icon, true);
        g.String("RectangleIcon", a.RectangleIcon);
        g.String("BundleId", a.BundleId, true);
        g.String("PunchLine", a.PunchLine, true);
        g.String("Rating", a.Rating, true);
        games.catalogue.push_back(a);
        // Pushed together with the catalogue entry, so the same index means the same game in both
        // lists.
        games.links.push_back(AppStoreDetailsAddress(kDefaultStoreDetailsAddress, a.BundleId));
    }
    if (!r.ok()) {
        error = path + ": " + problem;
        return false;
    }
    out = std::move(games);
    return true;
}

std::unique_ptr<engine::GameObject> BuildPromoDefaultsObject(const PromotedGames& games) {
    auto root = std::make_unique<engine::GameObject>("PromoDefaults");
    auto* data = root->AddComponent<PromoData>();
    for (size_t i = 0; i < games.links.size(); ++i) {
        auto* link = root->CreateChild("Promo" + std::to_string(i + 1))->AddComponent<PromoDataScript>();
        // Ids start at 1 while the list starts at 0: links[0] becomes Promo1 with Id 1.
        link->Id = int(i) + 1;
        link->gameLink = games.links[i];
        data->PromoListList.push_back(link);
    }
    return root;
}

}  // namespace content
