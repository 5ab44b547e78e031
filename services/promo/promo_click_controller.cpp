// The promotion link.
#include "services/promo/promo_click_controller.h"

#include "platform/io/device/open_address.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "services/analytics/platform_analytics_script.h"
#include "services/promo/promo_data_controller.h"

// Shows one promotion the player has not clicked yet, and hides the picture when the draw finds
// none. A click marks the promotion in PromoDataController's data, saves it, opens the link and
// draws the next one.
void PromoClickController::OnEnable() { refreshPromoData(); }

void PromoClickController::SetImageActive(bool active) {
    if (promoImage && promoImage->gameObject()) promoImage->gameObject()->SetActive(active);
}

void PromoClickController::refreshPromoData() {
    hasPromo = false;
    PromoDataController* store = PromoDataController::Instance;
    if (store && store->playerData) {
        const auto& list = store->playerData->PromoListList;
        // With an empty list this is 0, the loop makes no draw, and the link is hidden below.
        int n = static_cast<int>(list.size());
        // Random draws, at most 4 per entry, until an unclicked one comes up.
        for (int draw = 0; draw < 4 * n; ++draw) {
            const auto& entry = list[engine::Random::Range(0, n)];
            if (!entry.isPromoClicked) {
                promo = entry;
                hasPromo = true;
                break;
            }
        }
    }
    if (!hasPromo) {
        SetImageActive(false);
        return;
    }
    SetImageActive(true);
    // Ids count from 1 and pictures from 0, so Id 3 uses picture 2. An Id without a picture leaves
    // the present one in place.
    int picture = promo.Id - 1;
    if (promoImage && picture >= 0 && picture < static_cast<int>(promoSpriteList.size()))
        promoImage->sprite = promoSpriteList[picture];
}

void PromoClickController::PromoteGame() {
    if (!hasPromo) return;  // the link is hidden: nothing to open
    PromoDataController* store = PromoDataController::Instance;
    if (store && store->playerData) {
        // The shown promotion is a copy, so the mark has to go on the stored entries, found by Id;
        // otherwise it would neither be saved nor keep the entry out of later draws.
        for (auto& entry : store->playerData->PromoListList)
            if (entry.Id == promo.Id) entry.isPromoClicked = true;
        store->Save();
    }
    engine::OpenURL(promo.gameLink);
    // Must follow the opening of the link, because it replaces the current promotion.
    refreshPromoData();
    if (PlatformAnalyticsScript::instance) PlatformAnalyticsScript::instance->AddPlatformEvent("PromoClicked", {});
}
