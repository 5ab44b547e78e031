// A promotion link in a menu: the picture of one promoted game the player has
// not opened yet; opening it marks the game (and any entry with the same Id)
// as clicked in the promotion store, so each game is pushed until followed once.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/image.h"
#include "services/promo/promo_data_srialized.h"

#include <string>
#include <vector>

class PromoClickController : public engine::Behaviour {
public:
    std::vector<std::string> promoSpriteList;  // authored; entry Id - 1 belongs to the game with that Id
    PromoDataSerializeableScript promo;        // the entry shown
    engine::Image* promoImage = nullptr;       // authored
    bool hasPromo = false;                     // an unclicked entry was found

    void refreshPromoData();
    // The link's button.
    void PromoteGame();

    void OnEnable() override;

private:
    void SetImageActive(bool active);
};
