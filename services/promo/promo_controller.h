// The house-advert catalogue: the promoted games (authored) and the store
// address their details pages are built on. Created with the first scene that
// holds it; survives scene loads.
#pragma once

#include "platform/runtime/behaviour.h"
#include "services/promo/ads_list.h"
#include "services/promo/app_store_address.h"

#include <string>
#include <vector>

class PromoController : public engine::Behaviour {
public:
    static inline PromoController* instance = nullptr;

    std::vector<AdsList> adsList;                                // authored
    std::string storeDetailsAddress = kDefaultStoreDetailsAddress;  // authored setting

    // Opens the app store's details page of a game.
    void OpenStorePage(const std::string& bundleId) const;

    void Awake() override;
    void OnDestroy() override;
};
