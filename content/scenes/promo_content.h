// The game's promotion content: the house-advert catalogue of the maker's
// other games, the promotion store with its authored defaults, the house
// advert popup, and the pictures of the promotion links.
#pragma once

#include "content/data/promoted_games.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>
#include <vector>

namespace scenes {

// The promoted games file shipped with the game; an unreadable file is logged
// and gives no promoted games (the promotion pictures then stay hidden).
std::string PromotedGamesFile();
content::PromotedGames LoadPromotedGames(const std::string& path);

// Picture names of the promotion links; the game with id n uses entry n - 1.
std::vector<std::string> PromoSpriteList(const content::PromotedGames& games);

// The catalogue (PromoController); survives scene loads on its own.
std::unique_ptr<engine::GameObject> BuildPromoCatalogue(const content::PromotedGames& games);
// The promotion store (PromoDataController) with its PromoData defaults below it.
std::unique_ptr<engine::GameObject> BuildPromotionStore(const content::PromotedGames& games);
// A fresh house advert popup on a canvas of its own, above the menus.
engine::Prefab HouseAdvertPopup();

}  // namespace scenes
