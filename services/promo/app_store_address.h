// The app store's details page of a game: the store address (a setting) with
// the query key "id" set to the game's application id, percent-encoded so an
// id can never change the address's shape.
#pragma once

#include <string>

// The store's details page address used unless a setting says otherwise.
inline constexpr const char* kDefaultStoreDetailsAddress = "https://play.google.com/store/apps/details";

std::string AppStoreDetailsAddress(const std::string& storeDetailsAddress, const std::string& bundleId);
