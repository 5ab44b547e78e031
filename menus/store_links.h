// Addresses the menus open: the app store's details page (the application id
// goes after "id="), the maker's social page and video channel.
#pragma once

#include <string>

inline const std::string kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";
inline const std::string kMakerSocialPage = "https://www.facebook.com/velmoragames";
inline const std::string kMakerVideoChannel = "https://www.youtube.com/@velmoragames?sub_confirmation=1";
