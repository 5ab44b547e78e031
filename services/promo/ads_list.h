// One promoted game of the house-advert catalogue (authored content).
#pragma once

#include <string>

struct AdsList {
    std::string Name;           // shown in the popup
    std::string Icon;           // square icon picture
    std::string RectangleIcon;  // wide picture; empty when the game has none
    std::string BundleId;       // the game's application id on the app store
    std::string PunchLine;      // one-line pitch
    std::string Rating;         // shown as is
};
