// The persisted state of the promotion links: one entry per promoted game,
// remembering whether the player has opened its link.
#pragma once

#include <string>
#include <vector>

class PromoDataSerializeableScript {
public:
    int Id = 0;            // 1-based; also picks the game's picture
    std::string gameLink;  // full address to open
    bool isPromoClicked = false;

    bool operator==(const PromoDataSerializeableScript&) const = default;
};

class PromoDataSrialized {
public:
    std::vector<PromoDataSerializeableScript> PromoListList;

    bool operator==(const PromoDataSrialized&) const = default;
};
