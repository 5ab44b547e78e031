// The promoted games file: the house adverts' catalogue (name, pictures,
// pitch, rating, store id) and, for each game, the default promotion link the
// promotion store starts from.
#pragma once

#include "platform/runtime/game_object.h"
#include "services/promo/ads_list.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

struct PromotedGames {
    std::vector<AdsList> catalogue;
    std::vector<std::string> links;  // the store page of each game, in catalogue order
};

bool ReadPromotedGames(const std::string& path, PromotedGames& out, std::string& error);
// The promotion store's default-data object: PromoData with one PromoDataScript per game (ids from 1).
std::unique_ptr<engine::GameObject> BuildPromoDefaultsObject(const PromotedGames& games);

}  // namespace content
